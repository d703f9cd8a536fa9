#pragma once
// A data cube and its meta data installed as the process-wide DataCube and MetaData for one test, with the
// identity calibration (world = index) on every axis; both globals are put back at the end.

#include <gtest/gtest.h>

#include "module/commdata.h"

class CubeGlobalsTest : public ::testing::Test {
protected:
  void TearDown() override {
    DataCube = FSavedCube;
    MetaData = FSavedMeta;
    KeepCubeAspect = true;
  }
  // A cube of Cols x Rows x Layers x 1, all 0, with meta data sized for it.
  void MakeCube(Integer Cols, Integer Rows, Integer Layers) {
    Cube.ResizeAndClear(Cols, Rows, Layers, 1);
    Meta.ResizeContainers(Cols, Rows, Layers, 1);
    Meta.Clear();
    DataCube = &Cube;
    MetaData = &Meta;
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

  TMat4D Cube{nullptr};
  TMetaData Meta{nullptr};

private:
  TMat4D* FSavedCube = DataCube;
  TMetaData* FSavedMeta = MetaData;
};
