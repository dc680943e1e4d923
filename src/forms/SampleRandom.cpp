// The run's random engine of sample values.
#include "forms/SampleRandom.h"

std::mt19937& SampleRandom() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void SeedSampleRandom(unsigned seed) { SampleRandom().seed(seed); }
