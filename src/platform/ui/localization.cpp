/*
 * Answers text lookups from the table of the current language, with the tables, the language and a
 * revision counter in one static shared by every method. Loading, switching and clearing raise the
 * counter, so whoever keeps a copied text can compare revisions to learn that it is stale.
 */
#include "platform/ui/localization.h"

#include "platform/core/log.h"

namespace kelpa {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::map<std::string, Table, std::less<>> tables;
  std::string language = "en";
  uint64_t revision = 1;
};

State& S() {
  static State s;
  return s;
}

const Table* CurrentTable() {
  auto it = S().tables.find(S().language);
  return it == S().tables.end() ? nullptr : &it->second;
}

}  // namespace

void Localization::LoadTable(const std::string& language, const std::map<std::string, std::string>& entries) {
  Table& table = S().tables[language];
  // Merges into the table, so keys missing from entries keep their earlier text.
  for (const auto& [key, text] : entries) table[key] = text;
  ++S().revision;
}

void Localization::SetLanguage(std::string_view language) {
  if (S().language == language) return;
  // Silent while no table is loaded at all, so the language may be chosen before the texts arrive.
  if (!S().tables.empty() && !S().tables.count(language)) {
    Log::Warning("Localization: no texts for language '" + std::string(language) +
                 "'; labels will show their keys until a table for it is loaded");
  }
  S().language = std::string(language);
  ++S().revision;
}

const std::string& Localization::Language() {
  return S().language;
}

std::string Localization::Get(std::string_view key) {
  if (const Table* table = CurrentTable()) {
    auto it = table->find(key);
    if (it != table->end()) return it->second;
  }
  return std::string(key);
}

bool Localization::Has(std::string_view key) {
  const Table* table = CurrentTable();
  return table && table->find(key) != table->end();
}

uint64_t Localization::Revision() {
  return S().revision;
}

void Localization::Clear() {
  S().tables.clear();
  S().language = "en";
  // Counts on instead of restarting at 1, which a remembered revision could match by chance.
  ++S().revision;
}

}  // namespace kelpa
