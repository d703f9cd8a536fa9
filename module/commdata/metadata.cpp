#include "module/commdata/metadata.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/datetime.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/rounding.h"
#include "suite/foundation/filesys/paths.h"

namespace {

constexpr std::array<TDims, 4> AllAxes = {dimX, dimY, dimL, dimT};

template <class T>
void MakeAxes(detail::TPerAxis<T>& Axes) {
  for (auto& p : Axes) p = std::make_unique<T>(nullptr);
}

std::unique_ptr<TMatrix> CloneMatrix(const std::unique_ptr<TMatrix>& Source) {
  if (!Source) return nullptr;
  auto m = std::make_unique<TMatrix>(nullptr);
  m->Clone(Source.get());
  return m;
}

void CopyVectorElements(TVector& Dest, const TVector& Source, Integer n) {
  for (Integer i = 1; i <= n; ++i) Dest.SetVal(i, Source.GetVal(i));
}

// Row r of a 3 x 2 affine transform applied to (a, b): [1, r] * a + [2, r] * b + [3, r].
double Affine(const TMatrix& m, Integer r, double a, double b) {
  return m.GetVal(3, r) + a * m.GetVal(1, r) + b * m.GetVal(2, r);
}

void CopyIntVectorElements(TIntVector& Dest, const TIntVector& Source, Integer n) {
  for (Integer i = 1; i <= n; ++i) Dest.SetVal(i, Source.GetVal(i));
}

}  // namespace

void TPhotoInfo::FreeMatrices() noexcept {
  CalPoints.reset();
  PTF.reset();
  PTFInv.reset();
}

TMetaData::TMetaData(TComponent* AOwner) : TComponent(AOwner), DataFName("noname.qrnl") {
  MakeAxes(SclOffset);
  MakeAxes(SclCoeffs);
  MakeAxes(SclFactor);
  MakeAxes(SclXShift);
  MakeAxes(SclOffsetInv);
  MakeAxes(SclCoeffsInv);
  MakeAxes(SclFactorInv);
  MakeAxes(SclXShiftInv);
  MakeAxes(ReverseFlag);
  MakeAxes(PropLabels);
  LayerCType = std::make_unique<TIntVector>(nullptr);
  GroupNr = std::make_unique<TIntVector>(nullptr);
  LayerTechData = std::make_unique<TIntVector>(nullptr);
}

TMetaData::~TMetaData() = default;

void TMetaData::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TMetaData*>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this) return;
  DataFName = src->DataFName;
  DataFPath = src->DataFPath;
  DFileDate = src->DFileDate;
  DFileAuthor = src->DFileAuthor;
  DFileType = src->DFileType;
  DFileSampleID = src->DFileSampleID;
  DFileProtocol = src->DFileProtocol;
  DataCubeCRC = src->DataCubeCRC;
  Certificate = src->Certificate;
  SizeX = src->SizeX;
  SizeY = src->SizeY;
  SizeL = src->SizeL;
  SizeT = src->SizeT;
  DFileAxIds = src->DFileAxIds;
  for (TDims d : AllAxes) {
    SclOffset[d]->Assign(src->SclOffset[d].get());
    SclCoeffs[d]->Assign(src->SclCoeffs[d].get());
    SclFactor[d]->Assign(src->SclFactor[d].get());
    SclXShift[d]->Assign(src->SclXShift[d].get());
    SclOffsetInv[d]->Assign(src->SclOffsetInv[d].get());
    SclCoeffsInv[d]->Assign(src->SclCoeffsInv[d].get());
    SclFactorInv[d]->Assign(src->SclFactorInv[d].get());
    SclXShiftInv[d]->Assign(src->SclXShiftInv[d].get());
    ReverseFlag[d]->Assign(src->ReverseFlag[d].get());
  }
  LayerCType->Assign(src->LayerCType.get());
  LayerTechData->Assign(src->LayerTechData.get());
  GroupNr->Assign(src->GroupNr.get());
  ClonePhotoInfo(*src);
  MaskIDs = src->MaskIDs;
  LinkedFiles = src->LinkedFiles;
}

void TMetaData::ResizeContainers(Integer NrOfColumns, Integer NrOfRows, Integer NrOfLayers, Integer NrOfTimeSlots) {
  SizeX = NrOfColumns;
  SizeY = NrOfRows;
  SizeL = NrOfLayers;
  SizeT = NrOfTimeSlots;
  const std::array<Integer, 4> sizes = {SizeX, SizeY, SizeL, SizeT};
  for (TDims d : AllAxes) {
    const Integer n = sizes[d];
    PropLabels[d]->Resize(1, n);
    SclCoeffs[d]->Resize(NumCoeffs, n);
    SclCoeffsInv[d]->Resize(NumCoeffs, n);
    SclOffset[d]->Resize(n);
    SclFactor[d]->Resize(n);
    SclXShift[d]->Resize(n);
    SclOffsetInv[d]->Resize(n);
    SclFactorInv[d]->Resize(n);
    SclXShiftInv[d]->Resize(n);
    ReverseFlag[d]->SetSize(n);
  }
  LayerCType->Resize(SizeL);
  GroupNr->Resize(SizeL);
  LayerTechData->Resize(SizeL);
}

void TMetaData::ClearSclParams(TDims dim) {
  for (Integer i = 1; i <= SclOffset[dim]->NrOfElem(); ++i) {
    SclOffset[dim]->SetVal(i, 0.0);
    SclFactor[dim]->SetVal(i, 1.0);
    SclXShift[dim]->SetVal(i, 0.0);
    SclOffsetInv[dim]->SetVal(i, 0.0);
    SclFactorInv[dim]->SetVal(i, 1.0);
    SclXShiftInv[dim]->SetVal(i, 0.0);
  }
  for (TMatrix* m : {SclCoeffs[dim].get(), SclCoeffsInv[dim].get()}) {
    for (Integer i = 1; i <= m->NrOfRows(); ++i) {
      m->SetVal(1, i, 1.0);
      for (Integer n = 2; n <= NumCoeffs; ++n) m->SetVal(n, i, 0.0);
    }
  }
}

void TMetaData::FreePhotoMatrices(Integer Count) noexcept {
  for (Integer i = 1; i <= MaxPhotos && i <= Count; ++i) Photos[i].FreeMatrices();
}

void TMetaData::Clear() {
  for (TDims d : AllAxes) {
    for (Integer i = 1; i <= PropLabels[d]->NrOfRows(); ++i) PropLabels[d]->SetString(1, i, "");
    ClearSclParams(d);
    for (Integer i = 1; i <= ReverseFlag[d]->Size(); ++i) ReverseFlag[d]->SetBit(i, false);
  }
  LayerCType->Fill(0);
  LayerTechData->Fill(0);
  GroupNr->Fill(1);
  // Records beyond NumPhotos hold no matrices; freeing all ten keeps that true whatever NumPhotos was.
  FreePhotoMatrices(MaxPhotos);
  for (auto& s : MaskIDs) s.clear();
  for (auto& s : LinkedFiles) s.clear();
  NumPhotos = 0;
  DataCubeCRC.clear();
  DFileProtocol.clear();
  DFileAxIds = {"East-West", "North-South", "Layers", "Time Slots"};
  DFileAuthor.clear();
  DFileType = iftStandard;
  DFileSampleID.clear();
  DFileDate = Now();
  DataFName.clear();
  DataFPath.clear();
  TilePosition = TPoint{-1, -1};
}

void TMetaData::Clone(const TMetaData& SrcMetaData) {
  if (&SrcMetaData == this) return;
  const TMetaData& s = SrcMetaData;
  ResizeContainers(s.SizeX, s.SizeY, s.SizeL, s.SizeT);
  DataFName = s.DataFName;
  DataFPath = s.DataFPath;
  DFileDate = s.DFileDate;
  DFileAuthor = s.DFileAuthor;
  DFileType = s.DFileType;
  DFileAxIds = s.DFileAxIds;
  DFileSampleID = s.DFileSampleID;
  DFileProtocol = s.DFileProtocol;
  DataCubeCRC = s.DataCubeCRC;
  Certificate = s.Certificate;
  const std::array<Integer, 4> sizes = {SizeX, SizeY, SizeL, SizeT};
  for (TDims d : AllAxes) {
    const Integer n = sizes[d];
    for (Integer i = 1; i <= n; ++i) {
      PropLabels[d]->SetString(1, i, s.PropLabels[d]->GetString(1, i));
      for (Integer c = 1; c <= NumCoeffs; ++c) {
        SclCoeffs[d]->SetVal(c, i, s.SclCoeffs[d]->GetVal(c, i));
        SclCoeffsInv[d]->SetVal(c, i, s.SclCoeffsInv[d]->GetVal(c, i));
      }
    }
    CopyVectorElements(*SclOffset[d], *s.SclOffset[d], n);
    CopyVectorElements(*SclFactor[d], *s.SclFactor[d], n);
    CopyVectorElements(*SclXShift[d], *s.SclXShift[d], n);
    CopyVectorElements(*SclOffsetInv[d], *s.SclOffsetInv[d], n);
    CopyVectorElements(*SclFactorInv[d], *s.SclFactorInv[d], n);
    CopyVectorElements(*SclXShiftInv[d], *s.SclXShiftInv[d], n);
    for (Integer i = 1; i <= ReverseFlag[d]->Size(); ++i) ReverseFlag[d]->SetBit(i, s.ReverseFlag[d]->GetBit(i));
  }
  CopyIntVectorElements(*LayerCType, *s.LayerCType, SizeL);
  CopyIntVectorElements(*LayerTechData, *s.LayerTechData, SizeL);
  CopyIntVectorElements(*GroupNr, *s.GroupNr, SizeL);
  ClonePhotoInfo(s);
}

void TMetaData::ClonePhotoInfo(const TMetaData& Src) {
  if (&Src == this) return;
  FreePhotoMatrices(MaxPhotos);
  const Integer n = std::clamp(Src.NumPhotos, 0, MaxPhotos);
  for (Integer i = 1; i <= n; ++i) {
    const TPhotoInfo& s = Src.Photos[i];
    TPhotoInfo& p = Photos[i];
    p.FName = s.FName;
    p.Layer = s.Layer;
    p.TSlot = s.TSlot;
    p.RsqrX = s.RsqrX;
    p.RsqrY = s.RsqrY;
    p.CalPoints = CloneMatrix(s.CalPoints);
    p.PTF = CloneMatrix(s.PTF);
    p.PTFInv = CloneMatrix(s.PTFInv);
  }
  NumPhotos = n;
}

void TMetaData::CopyAllInto(TMetaData& Dest) const {
  Dest.Assign(const_cast<TMetaData*>(this));
  for (TDims d : AllAxes) {
    const TStringArray& from = *PropLabels[d];
    TStringArray& to = *Dest.PropLabels[d];
    to.Resize(from.NrOfColumns(), from.NrOfRows());
    for (Integer r = 1; r <= from.NrOfRows(); ++r)
      for (Integer c = 0; c <= from.NrOfColumns(); ++c) to.SetString(c, r, from.GetString(c, r));
  }
  Dest.TilePosition = TilePosition;
}

void TMetaData::SwapContent(TMetaData& Other) noexcept {
  using std::swap;
  swap(DataFName, Other.DataFName);
  swap(DataFPath, Other.DataFPath);
  swap(DFileDate, Other.DFileDate);
  swap(DFileAuthor, Other.DFileAuthor);
  swap(DFileAxIds, Other.DFileAxIds);
  swap(DFileSampleID, Other.DFileSampleID);
  swap(DFileProtocol, Other.DFileProtocol);
  swap(DFileType, Other.DFileType);
  swap(DataCubeCRC, Other.DataCubeCRC);
  swap(Certificate, Other.Certificate);
  swap(SizeX, Other.SizeX);
  swap(SizeY, Other.SizeY);
  swap(SizeL, Other.SizeL);
  swap(SizeT, Other.SizeT);
  swap(SclOffset, Other.SclOffset);
  swap(SclCoeffs, Other.SclCoeffs);
  swap(SclFactor, Other.SclFactor);
  swap(SclXShift, Other.SclXShift);
  swap(SclOffsetInv, Other.SclOffsetInv);
  swap(SclCoeffsInv, Other.SclCoeffsInv);
  swap(SclFactorInv, Other.SclFactorInv);
  swap(SclXShiftInv, Other.SclXShiftInv);
  swap(ReverseFlag, Other.ReverseFlag);
  swap(PropLabels, Other.PropLabels);
  swap(LayerCType, Other.LayerCType);
  swap(GroupNr, Other.GroupNr);
  swap(LayerTechData, Other.LayerTechData);
  swap(TilePosition, Other.TilePosition);
  swap(NumPhotos, Other.NumPhotos);
  swap(Photos, Other.Photos);
  swap(MaskIDs, Other.MaskIDs);
  swap(LinkedFiles, Other.LinkedFiles);
}

void TMetaData::ExtractAndSetFileInfo(std::string_view FName) {
  const std::size_t split = detail::FileNameStart(FName);
  DataFPath = std::string(FName.substr(0, split));
  DataFName = std::string(FName.substr(split));
}

std::string TMetaData::DFileDateAsString() const { return FormatDateTime("yyyy-mm-dd hh:nn:ss", DFileDate); }

std::string TMetaData::LayerName(Integer LayerIdx) const {
  const Integer low = LayerCType->GetVal(LayerIdx) & 0xFF;
  const std::string_view key = LayerTypeKeys[static_cast<std::size_t>(low < NumLayerTypes ? low : ctInvalid)];
  return std::string(key) + " [" + StrReal(IndexToWorld(dimL, LayerIdx), 0, 2) + " " +
         PropLabels[dimL]->GetString(1, LayerIdx) + "]";
}

const TMatrix* TMetaData::PhotoTransform(Integer PhotIx, bool Inverse) const {
  if (PhotIx < 1 || PhotIx > NumPhotos || PhotIx > MaxPhotos) return nullptr;
  return (Inverse ? Photos[PhotIx].PTFInv : Photos[PhotIx].PTF).get();
}

void TMetaData::ConvertPhotoToHSICoords(Integer PhotIx, Integer PhotX, Integer PhotY, double& hsiX,
                                        double& hsiY) const {
  hsiX = 0.0;
  hsiY = 0.0;
  if (const TMatrix* m = PhotoTransform(PhotIx, false)) {
    hsiX = Affine(*m, 1, PhotX, PhotY);
    hsiY = Affine(*m, 2, PhotX, PhotY);
  }
}

void TMetaData::ConvertHSItoPhotoCoords(Integer PhotIx, double hsiX, double hsiY, Integer& PhotX,
                                        Integer& PhotY) const {
  PhotX = 0;
  PhotY = 0;
  if (const TMatrix* m = PhotoTransform(PhotIx, true)) {
    PhotX = detail::RoundClampInt32(Affine(*m, 1, hsiX, hsiY));
    PhotY = detail::RoundClampInt32(Affine(*m, 2, hsiX, hsiY));
  }
}
