// The one random engine of sample values in a run: seeded from the system once, or by a test.
#pragma once

#include <random>

[[nodiscard]] std::mt19937& SampleRandom();
void SeedSampleRandom(unsigned seed);
