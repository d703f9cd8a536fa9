#pragma once
// The kinds of matrix norm (TMatrix::Norm) and of distance between matrix rows (TMatrix::DistanceOfObjects).

#include <cstdint>

enum TNormType : std::uint8_t { ntColwise, ntRowwise, ntSpectral, ntFrobenius };

enum TDistMode : std::uint8_t { dmJaccard, dmManhattan, dmEuclid, dmEuclidSqr, dmDice, dmUserDef };
