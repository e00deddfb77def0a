#pragma once
// A list of callbacks raised together (a button's click, a toggle's change, a tween's end).
// Invoking is safe when a callback adds or removes callbacks, clears the list, or destroys the
// object that owns the event: the callbacks run from a snapshot, one removed during the walk is
// skipped, one added during it runs from the next Invoke. A copy (Instantiate) copies the callbacks.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace kelpa {

class UIEvent {
 public:
  using Callback = std::function<void()>;

  UIEvent();
  UIEvent(const UIEvent& other);
  UIEvent& operator=(const UIEvent& other);
  ~UIEvent();

  // Returns a handle for Remove.
  int Add(Callback callback);
  void Remove(int handle);
  void Invoke();
  void Clear();
  size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    int handle;
    Callback callback;
  };
  struct List {
    std::vector<Entry> entries;
    int nextHandle = 1;
  };
  // Shared with a running Invoke, so the walk outlives the event if a callback ends its owner.
  std::shared_ptr<List> list_;
};

}  // namespace kelpa
