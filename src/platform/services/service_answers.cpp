#include "platform/services/service_answers.h"

#include <utility>

namespace kelpa {

void ServiceAnswers::Post(std::function<void()> answer) {
  if (answer) queue_.push_back(std::move(answer));
}

size_t ServiceAnswers::Deliver() {
  // Only what was waiting when the frame's delivery began; later posts go to the next frame.
  size_t n = queue_.size();
  size_t ran = 0;
  while (n-- > 0 && !queue_.empty()) {
    std::function<void()> answer = std::move(queue_.front());
    queue_.pop_front();
    answer();
    ++ran;
  }
  return ran;
}

}  // namespace kelpa
