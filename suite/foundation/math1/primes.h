#pragma once
// The table of the 4792 primes from 2 to 46337 (every prime whose square fits a signed 32-bit integer) and the
// prime factorisation built on it.

#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/records.h"

// The Index-th prime, 1-based: NthPrime(1) = 2, NthPrime(4792) = 46337; 0 outside 1..4792.
Integer NthPrime(Integer Index);

// The prime factors of N in ascending order, each as often as it divides N; empty for N below 2.
TIntArray PrimeFactors(Integer N);
