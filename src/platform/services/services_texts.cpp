/*
 * Supplies the wording of the services' screens and turns internal names and scores into display
 * text. LoadServicesTexts fills the English and Japanese tables once and has to run before a
 * screen looks up a "gs_" key. ServiceTitle prefers a localised title and otherwise splits the
 * name into words, while FormatScore works on digits alone and needs no table.
 */
#include "platform/services/services_texts.h"

#include <cctype>

#include "platform/ui/localization.h"

namespace kelpa {

void LoadServicesTexts() {
  // Loading bumps the revision every label compares, so only load what is missing.
  if (Localization::Has("gs_leaderboards")) return;
  // The check above looks at one key to stand for both tables, so "gs_leaderboards" must stay in
  // them; without it each call would load everything again.
  Localization::LoadTable("en", {{"gs_leaderboards", "LEADERBOARDS"},
                                 {"gs_achievements", "ACHIEVEMENTS"},
                                 {"gs_all_time", "ALL TIME"},
                                 {"gs_this_week", "THIS WEEK"},
                                 {"gs_rank", "RANK"},
                                 {"gs_player", "PLAYER"},
                                 {"gs_score", "SCORE"},
                                 {"gs_best", "YOUR BEST"},
                                 {"gs_back", "BACK"},
                                 {"gs_ok", "OK"},
                                 {"gs_loading", "Loading…"},
                                 {"gs_no_scores", "No scores yet. Be the first!"},
                                 {"gs_not_signed_in", "Not signed in"},
                                 {"gs_unlocked", "UNLOCKED"},
                                 {"gs_unlocked_count", "{0} / {1} unlocked"},
                                 {"gs_ad_sponsored", "SPONSORED"},
                                 {"gs_ad_skip", "SKIP"},
                                 {"gs_ad_reward_in", "Reward in {0}"}});
  // Holds the same keys as the English table. The {0} and {1} marks are filled in by code and have
  // to survive translation, though their place in the sentence may change.
  Localization::LoadTable("ja", {{"gs_leaderboards", "ランキング"},
                                 {"gs_achievements", "実績"},
                                 {"gs_all_time", "総合"},
                                 {"gs_this_week", "今週"},
                                 {"gs_rank", "順位"},
                                 {"gs_player", "プレイヤー"},
                                 {"gs_score", "スコア"},
                                 {"gs_best", "自己ベスト"},
                                 {"gs_back", "戻る"},
                                 {"gs_ok", "OK"},
                                 {"gs_loading", "読み込み中…"},
                                 {"gs_no_scores", "まだスコアがありません"},
                                 {"gs_not_signed_in", "サインインしていません"},
                                 {"gs_unlocked", "達成"},
                                 {"gs_unlocked_count", "{0} / {1} 達成"},
                                 {"gs_ad_sponsored", "スポンサー"},
                                 {"gs_ad_skip", "スキップ"},
                                 {"gs_ad_reward_in", "あと{0}秒で特典"}});
}

std::string ServiceTitle(const std::string& name) {
  const std::string key = "gs_title_" + name;
  if (Localization::Has(key)) return Localization::Get(key);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // The <cctype> functions are undefined for negative values other than EOF, which a plain char
    // can hold for non-ASCII bytes, hence the unsigned copies. A missing neighbour is 0, which is
    // neither a letter nor a digit.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const unsigned char prev = i > 0 ? static_cast<unsigned char>(name[i - 1]) : 0;
    const unsigned char next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    // A word starts at a capital after a small letter or digit, or at the last capital of a run
    // followed by a small letter ("JBayWins" -> "J Bay Wins").
    const bool upper = std::isupper(c) != 0;
    // In "JBayWins" the B follows a capital and precedes a small letter, and the W follows a small
    // letter, so both start words. "Top10Waves" becomes "Top10 Waves": a digit does not start a
    // word itself.
    const bool starts =
        i > 0 && upper &&
        (std::islower(prev) || std::isdigit(prev) || (std::isupper(prev) && std::islower(next)));
    if (starts) out += ' ';
    // An underscore becomes the space, and a capital after it does not count as a start, so
    // "Big_Wave" gets one space, not two.
    out += name[i] == '_' ? ' ' : name[i];
  }
  return out;
}

std::string FormatScore(int64_t value) {
  const bool negative = value < 0;
  // Unsigned, so the most negative value has a magnitude too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is before index 1 (6 left) and index 4 (3 left), giving 1,234,567; the i > 0 test keeps
    // 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  // The sign is added after grouping so it is not counted as a digit: -123456 gives -123,456.
  return negative ? "-" + out : out;
}

}  // namespace kelpa
