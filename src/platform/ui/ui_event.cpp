/*
 * Keeps callbacks under integer handles in a shared list. Invoke walks a copy of the entries but
 * checks each handle against the live list before calling it.
 */
#include "platform/ui/ui_event.h"

#include <algorithm>

namespace kelpa {

UIEvent::UIEvent() : list_(std::make_shared<List>()) {}

UIEvent::UIEvent(const UIEvent& other) : list_(std::make_shared<List>(*other.list_)) {}

UIEvent& UIEvent::operator=(const UIEvent& other) {
  if (this != &other) list_ = std::make_shared<List>(*other.list_);
  return *this;
}

UIEvent::~UIEvent() = default;

int UIEvent::Add(Callback callback) {
  // Clear leaves the counter alone, so an old handle does not match a callback added afterwards.
  const int handle = list_->nextHandle++;
  list_->entries.push_back({handle, std::move(callback)});
  return handle;
}

void UIEvent::Remove(int handle) {
  auto& e = list_->entries;
  e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.handle == handle; }), e.end());
}

void UIEvent::Invoke() {
  // This second owner keeps the list alive if a callback destroys the event or assigns another to
  // it.
  const std::shared_ptr<List> list = list_;
  const std::vector<Entry> snapshot = list->entries;
  for (const Entry& entry : snapshot) {
    const bool stillThere = std::any_of(list->entries.begin(), list->entries.end(),
                                        [&](const Entry& x) { return x.handle == entry.handle; });
    if (stillThere && entry.callback) entry.callback();
  }
}

void UIEvent::Clear() {
  list_->entries.clear();
}

size_t UIEvent::size() const {
  return list_->entries.size();
}

}  // namespace kelpa
