/*
 * Finds the button or slider under a screen point and tracks what each pointer holds from down to
 * up. PointerDown stores the target in the map, PointerMove feeds a held slider, and PointerUp
 * drops the entry before it raises the release and perhaps the click. Targets are kept as Refs and
 * fetched again at each use, as they may go while held.
 */
#include "platform/ui/ui_input.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_modal.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

UIInput::Hit UIInput::HitTest(Vec2 screen) {
  Hit best;
  Engine* engine = Engine::Current();
  if (!engine) return best;
  bool found = false;
  int bestDepth = 0;
  const UIModal* modal = UIModal::Top();
  auto consider = [&](int depth, Rect rect, UIButton* button, UISlider* slider) {
    // Equal depth passes, so among overlapping targets the later one in the walk replaces the
    // earlier.
    if (!rect.Contains(screen) || (found && depth < bestDepth)) return;
    // Under an open modal layer a pointer outside its buttons lands nowhere.
    if (!UIModal::Admits(modal, button ? static_cast<Component*>(button) : slider)) return;
    found = true;
    bestDepth = depth;
    best = Hit{button, slider};
  };
  for (GameObject* o : engine->Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    // A resize may not have reached the anchors yet this frame.
    if (UIWidget* w = o->GetComponent<UIWidget>()) w->UpdateAnchor();
    for (const auto& c : o->Components()) {
      if (auto* b = dynamic_cast<UIButton*>(c.get()); b && b->IsHittable()) {
        consider(b->Depth(), b->HitRect(), b, nullptr);
      } else if (auto* s = dynamic_cast<UISlider*>(c.get()); s && s->IsHittable()) {
        consider(s->Depth(), s->HitRect(), nullptr, s);
      }
    }
  }
  return best;
}

void UIInput::PointerDown(int pointerId, Vec2 screen) {
  // A lift we never heard of: end that press first.
  if (IsDown(pointerId)) PointerUp(pointerId, pointers_[pointerId].position);
  Pointer& p = pointers_[pointerId];
  p.position = screen;
  const Hit hit = HitTest(screen);
  if (hit.button) {
    // Recorded before Press, so a press handler that calls CancelAll finds this hold and releases
    // it.
    p.button = hit.button;
    hit.button->Press();
  } else if (hit.slider) {
    p.slider = hit.slider;
    hit.slider->DragTo(screen);
  }
}

void UIInput::PointerMove(int pointerId, Vec2 screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Kept even without a slider, since PointerDown lifts a pointer still marked as down at its last
  // position.
  it->second.position = screen;
  if (UISlider* s = it->second.slider.Get()) s->DragTo(screen);
}

void UIInput::PointerUp(int pointerId, Vec2 screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so a handler that calls back into this object no
  // longer finds this pointer.
  const Pointer p = it->second;
  pointers_.erase(it);
  if (UISlider* s = p.slider.Get()) s->DragTo(screen);
  UIButton* b = p.button.Get();
  if (!b) return;
  // Tested before Release, whose handlers may move or hide the button.
  const bool over = HitTest(screen).button == b;
  b->Release();
  // A click ends the whole press: not while another finger still holds the button.
  if (over && !b->IsPressed() && !b->IsDestroyed()) b->Click();
}

void UIInput::CancelAll() {
  // Gathered first because release handlers may change the map; pointers without a button add an
  // empty Ref, skipped below.
  std::vector<Ref<UIButton>> held;
  for (auto& [id, p] : pointers_) held.push_back(p.button);
  pointers_.clear();
  for (auto& b : held) {
    if (UIButton* button = b.Get()) button->Release();
  }
}

UIButton* UIInput::HeldButton(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.button.Get();
}

}  // namespace kelpa
