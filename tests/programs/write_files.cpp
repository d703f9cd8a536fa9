// Writes one file of every kind that the module and its suite write, from one JCAMP-DX image file, into a
// folder: the program that each build makes, so that a test can run the 32-bit and the 64-bit one on the same
// input and compare what they wrote byte for byte. The clock is fixed, so the dates in the files are too.
//   jdx_write_files IMAGE PIXELS_PER_ROW LANGUAGE_TABLE OUTDIR
// Exit status 0 when every file was written; otherwise a message on standard error and 1.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "module/collection/collection.h"
#include "module/commdata/dataset_writer.h"
#include "module/import/data_list.h"
#include "module/import/import_cube.h"
#include "module/import/load_image_file.h"
#include "module/lingvar2000/lingvar2000.h"
#include "platform/runtime/datetime.h"
#include "platform/io/streams.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"

namespace {

void Check(bool Written, const std::string& Name) {
  if (!Written) throw std::runtime_error("not written: " + Name);
}

// The data set of the image: cube, mask and header, with the meta data of an import.
void WriteDataSet(const std::string& Image, Integer PixelsPerRow, const std::string& Out, TMat4D& Cube,
                  TIntMatrix& Mask) {
  TSpectraList spectra(nullptr);
  TImageFileInfo info;
  LoadImageFile(Image, spectra, info);
  {
    TSpectraInCube inCube(spectra, PixelsPerRow, info.NrOfSpectra / PixelsPerRow, Cube);
    inCube.Keep();
  }
  Mask.Resize(Cube.NrOfColumns(), Cube.NrOfRows());
  for (Integer c = 1; c <= Cube.NrOfColumns(); c += 3) Mask.SetVal(c, (c % Cube.NrOfRows()) + 1, c);
  TMetaData meta(nullptr);
  SetInfraredImageMetaData(meta, Cube, TImportSource{info.FirstX, info.DeltaX, Image, "image.dx", "both builds"});
  SaveDataSet(Out + "dataset", Cube, Mask, meta, nullptr);
}

// A collection of a pixel, a circular area and a polygon of the cube.
void WriteCollection(const TMat4D& Cube, const std::string& Out) {
  TDoubleArray spec, sdev;
  for (Integer l = 1; l <= Cube.NrOfLayers(); ++l) {
    spec.push_back(Cube.GetVal(2, 3, l, 1));
    sdev.push_back(Cube.GetVal(1, 1, l, 1) / 7.0);
  }
  TSpecCollection coll(nullptr);
  coll.QrnlFName = "dataset.qrnl";
  coll.ClassIds = {"ring", "background"};
  coll.AddSpecOfPixel(2, 3, 1, 1, "pixel", 0x00336699, spec);
  coll.AddSpecOfCircArea(5, 4, 1, 2, 3, "area", 0x00FF0000, spec, sdev);
  coll.AddSpecOfPolygonArea(1, 1, "polygon", 0x0000FF00, {{1, 1}, {6, 2}, {3, 5}}, spec, sdev);
  coll.Save(Out + "collection.scll");
}

// The matrix and vector files: binary, table text, sparse text, XML and the binary stream record.
void WriteMatricesAndVectors(const TMat4D& Cube, const TIntMatrix& Mask, const std::string& Out) {
  TMatrix layers(nullptr);
  layers.Resize(Cube.NrOfColumns(), Cube.NrOfLayers());
  for (Integer c = 1; c <= Cube.NrOfColumns(); ++c)
    for (Integer l = 1; l <= Cube.NrOfLayers(); ++l) layers.SetVal(c, l, Cube.GetVal(c, 2, l, 1) / 3.0);
  layers.SaveBinary(Out + "matrix.bin");
  Check(layers.StoreOnFile(0, 0, 0, 0, Out + "matrix.txt"), "matrix.txt");
  layers.SaveAsXMLFile(Out + "matrix.xml", "layers");
  {
    TFileStream s(Out + "matrix.stream", fmCreate);
    layers.SaveToStream(s, 0, 0, 0, 0);
  }

  TIntMatrix dense(nullptr);
  dense.Clone(&Mask);
  dense.SaveBinary(Out + "intmatrix.bin");
  Check(dense.StoreOnFile(0, 0, 0, 0, Out + "intmatrix.txt"), "intmatrix.txt");
  dense.SaveAsXMLFile(Out + "intmatrix.xml", "mask");
  TIntMatrix* sparse = TIntMatrix::CreateSparse(nullptr, 4);
  for (Integer c = 1; c <= Mask.NrOfColumns(); ++c)
    for (Integer r = 1; r <= Mask.NrOfRows(); ++r)
      if (Mask.GetVal(c, r) != 0) sparse->SetVal(c, r, -Mask.GetVal(c, r));
  Check(sparse->StoreSparseMat(Out + "intmatrix.sparse"), "intmatrix.sparse");
  delete sparse;

  TMat3D cube3(nullptr);
  cube3.Resize(3, 2, 5);
  for (Integer x = 1; x <= 3; ++x)
    for (Integer y = 1; y <= 2; ++y)
      for (Integer z = 1; z <= 5; ++z) cube3.SetVal(x, y, z, Cube.GetVal(x, y, z * 40, 1) * 1.0e-3);
  cube3.SaveAsXMLFile(Out + "mat3d.xml", "part");
  TMat4D small(nullptr);
  small.Resize(2, 2, 3, 2);
  for (Integer t = 1; t <= 2; ++t)
    for (Integer l = 1; l <= 3; ++l) small.SetVal(2, 1, l, t, Cube.GetVal(t, l, l, 1) / 9.0);
  small.SaveAsXMLFile(Out + "mat4d.xml", "small");

  TVector spectrum(nullptr);
  spectrum.SetNrOfElem(Cube.NrOfLayers());
  for (Integer l = 1; l <= Cube.NrOfLayers(); ++l) spectrum.SetVal(l, Cube.GetVal(4, 4, l, 1) / 11.0);
  Check(spectrum.StoreOnFile(1, spectrum.NrOfElem(), 9, Out + "vector.txt"), "vector.txt");
  Check(spectrum.StoreOnFile(1, spectrum.NrOfElem(), -2, Out + "vector_e.txt"), "vector_e.txt");
  TIntVector counts(nullptr);
  counts.SetNrOfElem(Mask.NrOfColumns());
  for (Integer c = 1; c <= Mask.NrOfColumns(); ++c) counts.SetVal(c, Mask.GetVal(c, 1) * 1000003 - c);
  Check(counts.StoreOnFile(1, counts.NrOfElem(), Out + "intvector.txt"), "intvector.txt");
  {
    TFileStream s(Out + "vector.stream", fmCreate);
    spectrum.SaveToStream(s, 0, 0);
    counts.SaveToStream(s, 0, 0);
  }
}

// The language table that a translator with AutoCreateItlFile writes in the current folder when it ends: the
// texts it missed, then the table it loaded.
void WriteLanguageTable(const std::string& Table, const std::string& Out) {
  TLingvar2000 lingvar("jdximport");
  TFileStream in(Table, fmOpenRead);
  lingvar.LoadFromStream(in);
  if (chdir(Out.c_str()) != 0) throw std::runtime_error("cannot enter " + Out);
  lingvar.SetAutoCreateItlFile(true);
  lingvar.Translate("A text that the table lacks, with <%1%>", {"a parameter"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: jdx_write_files IMAGE PIXELS_PER_ROW LANGUAGE_TABLE OUTDIR\n");
    return 2;
  }
  const std::string out = std::string(argv[4]) + "/";
  detail::SetClock([] { return EncodeDate(2024, 2, 29) + EncodeTime(13, 14, 15, 0); });
  try {
    TMat4D cube(nullptr);
    TIntMatrix mask(nullptr);
    WriteDataSet(argv[1], std::atoi(argv[2]), out, cube, mask);
    WriteCollection(cube, out);
    WriteMatricesAndVectors(cube, mask, out);
    WriteLanguageTable(argv[3], out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "jdx_write_files: %s\n", e.what());
    return 1;
  }
  return 0;
}
