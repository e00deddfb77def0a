#pragma once
// Answers of the platform services waiting for the next frame, as a phone's services deliver
// theirs on the main loop: Post queues one, Deliver runs those queued before it was called. An
// answer posted while answers are delivered (a callback asking again) waits for the next Deliver,
// so no request is ever answered inside the call that made it.

#include <cstddef>
#include <deque>
#include <functional>

namespace kelpa {

class ServiceAnswers {
 public:
  void Post(std::function<void()> answer);
  // Runs the answers waiting now, oldest first; returns how many ran.
  size_t Deliver();
  size_t Pending() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace kelpa
