#include "Timing.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

double Median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

} // namespace

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Comparison Compare(int rounds, const Trial& measured, const Trial& baseline)
{
    std::vector<double> measurements;
    std::vector<double> baselines;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const bool baselineFirst = round % 2 == 1;
        if (baselineFirst)
            baselines.push_back(baseline());
        measurements.push_back(measured());
        if (!baselineFirst)
            baselines.push_back(baseline());
        ratios.push_back(measurements.back() / baselines.back());
    }
    return {Median(measurements), Median(baselines), Median(ratios)};
}

void Require(bool holds, const char* what)
{
    if (!holds)
        throw std::runtime_error(std::string("It is not true that ") + what);
}
