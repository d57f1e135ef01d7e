#pragma once
// The run time's uniform pseudo-random generator: the same fixed start seed in every run, never reseeded.
namespace runtime {

float Rnd();  // next value in [0, 1)
void ResetRandom();

}  // namespace runtime
