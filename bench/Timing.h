// Times a piece of work beside its baseline, so that a busy machine slows both alike.
#pragma once

#include <functional>

// Does one round's work, and returns the seconds that the part of it which counts has taken.
using Trial = std::function<double()>;

double SecondsOf(const std::function<void()>& work);

struct Comparison {
    double Measured;
    double Baseline;
    double Ratio;
};

// The medians over the rounds, in each of which both trials run, taking turns to go first.
Comparison Compare(int rounds, const Trial& measured, const Trial& baseline);

// Stops the benchmark when the work that was timed turns out not to have been done.
void Require(bool holds, const char* what);
