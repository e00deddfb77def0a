/*
 * Passes each key, with its type and absent value, on to Prefs, so the records themselves hold no
 * stored value. A Set changes the preference and Commit writes the store, so a value that must be
 * kept at once needs both calls.
 */
#include "frame/stored_keys.h"

#include "platform/storage/prefs.h"

namespace kelpa {

int StoredInt::Get() const {
  return Prefs::GetInt(key, absent);
}
int StoredInt::Get(int absentNow) const {
  return Prefs::GetInt(key, absentNow);
}
void StoredInt::Set(int value) const {
  Prefs::SetInt(key, value);
}

float StoredFloat::Get() const {
  return Prefs::GetFloat(key, absent);
}
void StoredFloat::Set(float value) const {
  Prefs::SetFloat(key, value);
}

std::string StoredString::Get() const {
  return Prefs::GetString(key, absent);
}
void StoredString::Set(const std::string& value) const {
  Prefs::SetString(key, value);
}

std::vector<std::string> StoredStrings::Get() const {
  return Prefs::GetStringArray(key);
}
void StoredStrings::Set(std::span<const std::string> values) const {
  Prefs::SetStringArray(key, values);
}

std::vector<int> StoredInts::Get() const {
  return Prefs::GetIntArray(key, absentValue, absentLength);
}
void StoredInts::Set(std::span<const int> values) const {
  Prefs::SetIntArray(key, values);
}

namespace Stored {

// Spot 3 gets the key "hiscores3", built at run time and therefore owned as a string; before its
// first write it reads as five zeros.
StoredInts Hiscores(int spotNo) {
  return {"hiscores" + std::to_string(spotNo), 0, kHiscoreCount};
}

bool Commit() {
  return Prefs::Save();
}

}  // namespace Stored

}  // namespace kelpa
