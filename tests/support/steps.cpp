#include "tests/support/steps.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace cc::test {

void Steps::add(std::string name, std::function<void()> act, std::function<bool()> done, int seconds) {
  steps_.push_back({std::move(name), std::move(act), std::move(done), seconds, false, {}});
}

void Steps::add(std::string name, std::function<void()> act, std::function<bool()> done,
                std::function<std::string()> seen, int seconds) {
  steps_.push_back({std::move(name), std::move(act), std::move(done), seconds, false, std::move(seen)});
}

std::chrono::seconds Steps::bound() const {
  std::chrono::seconds total{0};
  for (const Step& step : steps_) total += std::chrono::seconds(step.seconds);
  return total;
}

bool Steps::advance() {
  if (finished()) return false;
  Step& step = steps_[at_];
  if (!step.begun) {
    step.begun = true;
    const auto now = std::chrono::steady_clock::now();
    if (lines_ == Lines::Timed) {
      std::fprintf(stderr, "[   STEP   ] %7.1f s %s\n", std::chrono::duration<double>(now - begun_).count(),
                   step.name.c_str());
    } else {
      std::fprintf(stderr, "[   STEP   ] %s\n", step.name.c_str());
    }
    deadline_ = now + std::chrono::seconds(step.seconds);
    // The action may run the steps again from inside: nothing of this step
    // is looked at after it.
    if (step.act) step.act();
    return true;
  }
  if (busy_ && busy_()) {
    // On a loaded machine the user's input itself can take much of a bound:
    // the step's bound counts from when the input has ended.
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(step.seconds);
    return false;
  }
  if (!step.done || step.done()) {
    ++at_;
    return true;
  }
  if (std::chrono::steady_clock::now() > deadline_) fail(step);
  return false;
}

void Steps::fail(const Step& step) {
  ADD_FAILURE() << "step \"" << step.name << "\" did not come about"
                << (step.seen ? " (" + step.seen() + ")" : std::string())
                << (describe_ ? "; " + describe_() : std::string());
  failed_ = true;
  at_ = steps_.size();
  if (onFailure_) onFailure_();
}

}  // namespace cc::test
