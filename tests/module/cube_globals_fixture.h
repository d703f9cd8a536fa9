#pragma once
// A data cube and its meta data installed as the process-wide DataCube and MetaData for one test, with the
// identity calibration (world = index) on every axis. The globals are empty while the test runs until MakeCube
// hands them the fixture's objects; at the end the fixture takes its objects back and the globals get theirs.

#include <memory>

#include <gtest/gtest.h>

#include "module/commdata.h"

class CubeGlobalsTest : public ::testing::Test {
protected:
  void TearDown() override {
    if (!FCube) FCube = std::move(DataCube);
    if (!FMeta) FMeta = std::move(MetaData);
    DataCube = std::move(FSavedCube);
    MetaData = std::move(FSavedMeta);
    KeepCubeAspect = true;
  }
  // A cube of Cols x Rows x Layers x 1, all 0, with meta data sized for it.
  void MakeCube(Integer Cols, Integer Rows, Integer Layers) {
    Cube.ResizeAndClear(Cols, Rows, Layers, 1);
    Meta.ResizeContainers(Cols, Rows, Layers, 1);
    Meta.Clear();
    if (FCube) DataCube = std::move(FCube);
    if (FMeta) MetaData = std::move(FMeta);
  }
  // World X of every column := Offset + Factor * index, and the inverse.
  void CalibrateX(double Offset, double Factor) {
    for (Integer i = 1; i <= Meta.SizeX; ++i) {
      Meta.SclOffset[dimX]->SetVal(i, Offset);
      Meta.SclCoeffs[dimX]->SetVal(1, i, Factor);
      Meta.SclOffsetInv[dimX]->SetVal(i, -Offset / Factor);
      Meta.SclCoeffsInv[dimX]->SetVal(1, i, 1 / Factor);
    }
  }

private:
  std::unique_ptr<TMat4D> FSavedCube = std::move(DataCube);
  std::unique_ptr<TMetaData> FSavedMeta = std::move(MetaData);
  // The fixture's objects while they are not installed.
  std::unique_ptr<TMat4D> FCube = std::make_unique<TMat4D>(nullptr);
  std::unique_ptr<TMetaData> FMeta = std::make_unique<TMetaData>(nullptr);

protected:
  TMat4D& Cube = *FCube;
  TMetaData& Meta = *FMeta;
};
