// What a user does in a real-input session, one step after the other: each
// step has a name, an action and what shows that it worked, is begun once the
// one before came about, and fails by name when it does not come about within
// its own bound. The session drives the steps from wherever its program
// waits (an event loop, a timer, an engine's pump): poll() from each.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cc::test {

class Steps {
 public:
  // Whether each step's line also tells the seconds since the session began:
  // where a long session stands, should it ever hang, and how long each step
  // took on this machine.
  enum class Lines { Plain, Timed };

  explicit Steps(Lines lines = Lines::Plain) : lines_(lines) {}

  void add(std::string name, std::function<void()> act, std::function<bool()> done, int seconds = 30);
  // A step whose failure also tells what it saw instead of what it waited
  // for (the text a field held): what went wrong, not only where.
  void add(std::string name, std::function<void()> act, std::function<bool()> done, std::function<std::string()> seen,
           int seconds = 30);
  // What the failure of a step reports of the program, after its name.
  void describeWith(std::function<std::string()> describe) { describe_ = std::move(describe); }
  // While this holds a begun step waits, its bound passed or not, and its
  // bound counts anew from when it stops holding: what the user did is still
  // under way (keys still being typed).
  void waitWhile(std::function<bool()> busy) { busy_ = std::move(busy); }
  // Run once a step has failed: what must not run on without the steps.
  void onFailure(std::function<void()> stop) { onFailure_ = std::move(stop); }

  bool finished() const { return at_ >= steps_.size(); }
  bool failed() const { return failed_; }
  // The longest the steps can take together: each ends within its own bound,
  // so that the whole is never cut short on a slow machine while each step
  // comes about in its time.
  std::chrono::seconds bound() const;

  // One move on: the next step begun, or the current one passed once it came
  // about, or failed past its bound. False while there is nothing to do but
  // wait. A step's action may enter poll() again (a search it starts pumps).
  bool advance();
  // Every move that is due.
  void poll() {
    while (advance()) {
    }
  }

 private:
  struct Step {
    std::string name;
    std::function<void()> act;   // what the user does
    std::function<bool()> done;  // what shows that it worked
    int seconds = 30;
    bool begun = false;
    std::function<std::string()> seen;
  };
  void fail(const Step& step);

  Lines lines_;
  std::vector<Step> steps_;
  std::function<std::string()> describe_;
  std::function<bool()> busy_;
  std::function<void()> onFailure_;
  std::size_t at_ = 0;
  bool failed_ = false;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::steady_clock::time_point begun_ = std::chrono::steady_clock::now();
};

}  // namespace cc::test
