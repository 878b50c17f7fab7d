// Reading keys: every key the kit reads comes through KitState::readEvent, where ALT-1 to
// ALT-0 become F1 to F10; the hot keys in force act on every key the kit reads for waitKey,
// forms and pick lists; pollKey and readRawKey read past them. Also the bell.
#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

namespace {

// ALT-1 to ALT-0 stand for F1 to F10, for keyboards and terminals without them.
std::optional<InputEvent> altDigitsAsFunctionKeys(std::optional<InputEvent> event) {
  if (event && event->mouse == MouseAction::None) event->key = functionKeyOfAltDigit(event->key);
  return event;
}

HotKeyTable::iterator entryOf(HotKeyTable& table, Key key) {
  return std::find_if(table.begin(), table.end(), [key](const HotKey& h) { return h.key == key; });
}

}  // namespace

std::optional<InputEvent> KitState::readEvent(bool wait) {
  if (wait) selfCheck();
  const long long from = terminal.nowMillis();
  std::optional<InputEvent> event = terminal.readEvent(wait);
  keyClock.readEnded(from, terminal.nowMillis(), event.has_value());
  return altDigitsAsFunctionKeys(event);
}

std::optional<InputEvent> KitState::readEventWithin(int millis) {
  selfCheck();
  const long long from = terminal.nowMillis();
  std::optional<InputEvent> event = terminal.readEventWithin(millis);
  keyClock.readEnded(from, terminal.nowMillis(), event.has_value());
  return altDigitsAsFunctionKeys(event);
}

// A hot-key handler may open windows, wait for keys and swap the table in force, so the
// entry is copied before its handler runs and the table is never walked afterwards.
std::optional<Key> KitState::throughHotKeys(Key key) {
  auto it = entryOf(hotKeys, key);
  if (it == hotKeys.end()) return key;
  HotKey entry = *it;
  if (entry.handler) entry.handler();
  if (entry.returnKey == keys::None) return std::nullopt;
  return entry.returnKey;
}

InputEvent KitState::nextEvent(bool wantMouse) { return *nextEvent(wantMouse, 0, {}); }

// Work done after a key is timed from the key: the screen shown while it waited is current.
// Input comes before idle work: when the work is due, a key already typed is read first, and
// the next work is due idleMillis after this one ended, whether it ended the wait or not, so
// a wait that opens again after it reads keys before it looks again.
std::optional<InputEvent> KitState::nextEvent(bool wantMouse, int idleMillis,
                                              const std::function<bool()>& onIdle) {
  const bool idles = idleMillis > 0 && onIdle;
  for (;;) {
    present();
    std::optional<InputEvent> event;
    if (idles) {
      const long long left = lastIdle + idleMillis - terminal.nowMillis();
      event = readEventWithin(static_cast<int>(std::clamp(left, 0LL, 1LL * idleMillis)));
      if (!event && left <= 0) {
        const bool ends = onIdle();
        lastIdle = terminal.nowMillis();
        if (ends) return std::nullopt;
      }
    } else {
      event = readEvent(true);
    }
    if (!event) continue;
    lastPresent = terminal.nowMillis();
    if (event->mouse != MouseAction::None) {
      if (wantMouse && mouseOn) return *event;
      continue;
    }
    if (std::optional<Key> key = throughHotKeys(event->key)) return InputEvent{*key};
  }
}

// The timeout counts milliseconds; a key that does not come in time gives keys::None.
Key Kit::waitKey(int timeout) {
  terminal_.discardTypeAhead();
  if (timeout < 0) return state_->nextEvent(false).key;
  long long end = terminal_.nowMillis() + timeout;
  state_->present();
  for (;;) {
    if (std::optional<Key> key = pollKey()) {
      if (std::optional<Key> delivered = state_->throughHotKeys(*key)) return *delivered;
    }
    if (terminal_.nowMillis() >= end) return keys::None;
    terminal_.pause(10);
  }
}

std::optional<Key> Kit::pollKey() {
  state_->presentSoon();
  for (;;) {
    std::optional<InputEvent> event = state_->readEvent(false);
    if (!event) return std::nullopt;
    if (event->mouse == MouseAction::None) return event->key;
  }
}

Key Kit::readRawKey() {
  for (;;) {
    state_->present();
    std::optional<InputEvent> event = state_->readEvent(true);
    if (event && event->mouse == MouseAction::None) return event->key;
  }
}

void Kit::defineHotKey(Key key, std::function<void()> handler, Key returnKey) {
  auto& table = state_->hotKeys;
  auto it = entryOf(table, key);
  if (it != table.end()) {
    *it = HotKey{key, std::move(handler), returnKey};
  } else {
    table.push_back(HotKey{key, std::move(handler), returnKey});
  }
}

HotKeyTable Kit::swapHotKeys(HotKeyTable table) {
  std::swap(table, state_->hotKeys);
  return table;
}

void Kit::beep(int /*divisor*/, int /*ticks*/) { terminal_.bell(); }

}  // namespace kit
