/*
 * Builds the leaderboard and achievement names with their English and Japanese titles and hands
 * them to the localization tables and the game services. The names are put together from the two
 * tables below: seven spots plus career earnings make 8 leaderboards, and four surfers make 4 x 7
 * wins plus 4 championships, 32 achievements.
 */
#include "app/service_names.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/services/game_services.h"
#include "platform/ui/localization.h"

namespace kelpa {
namespace {

// The leaderboard name and the achievement word are separate fields because they can differ:
// "JeffreysBay" goes with "JBay".
struct Spot {
  const char* board;        // its score-attack leaderboard
  const char* achievement;  // the spot word of its tour-win achievements
  const char* en;
  const char* ja;
};

// By spot number.
constexpr std::array<Spot, 7> kSpots = {{
    {"SnapperRocks", "SnapperRocks", "Snapper Rocks", "スナッパーロックス"},
    {"Teahupoo", "Teahupoo", "Teahupoo", "チョープー"},
    {"JeffreysBay", "JBay", "Jeffreys Bay", "ジェフリーズベイ"},
    {"LowerTrestles", "LowerTrestles", "Lower Trestles", "ロウワートレッスルズ"},
    {"Pipeline", "Pipeline", "Pipeline", "パイプライン"},
    {"Rio", "Rio", "Barra da Tijuca", "バーハ・ダ・チジュカ"},
    {"Peniche", "Peniche", "Peniche", "ペニシェ"},
}};

struct Surfer {
  const char* name;
  const char* ja;
};

// The playable surfers, in the rows of the achievement tables.
constexpr std::array<Surfer, 4> kSurfers = {
    {{"Kaito", "カイト"}, {"Tavi", "タヴィ"}, {"Nils", "ニルス"}, {"Ruben", "ルーベン"}}};

constexpr const char* kCareerEarnings = "CareerEarnings";

}  // namespace

void RegisterServiceNames(GameServices& services) {
  std::vector<std::string> boards, achievements;
  std::map<std::string, std::string> en, ja;
  // Stores both languages under one key, so a name cannot end up with a title in just one of them.
  const auto title = [&](const std::string& name, const std::string& english, const std::string& japanese) {
    en["gs_title_" + name] = english;
    ja["gs_title_" + name] = japanese;
  };
  for (const Spot& s : kSpots) {
    boards.push_back(s.board);
    title(s.board, s.en, s.ja);
  }
  boards.push_back(kCareerEarnings);
  title(kCareerEarnings, "Career Earnings", "生涯獲得賞金");
  for (const Surfer& f : kSurfers) {
    for (const Spot& s : kSpots) {
      // "Kaito" and the Jeffreys Bay row give "KaitoWinsJBay", titled "Kaito wins Jeffreys Bay".
      const std::string name = std::string(f.name) + "Wins" + s.achievement;
      achievements.push_back(name);
      title(name, std::string(f.name) + " wins " + s.en, std::string(f.ja) + "、" + s.ja + "で優勝");
    }
  }
  for (const Surfer& f : kSurfers) {
    const std::string name = std::string(f.name) + "WorldChampion";
    achievements.push_back(name);
    title(name, std::string(f.name) + ", World Champion", std::string(f.ja) + "、世界チャンピオン");
  }
  // The titles are loaded first, so they are in place by the time the services receive the names.
  Localization::LoadTable("en", en);
  Localization::LoadTable("ja", ja);
  services.RegisterLeaderboards(boards);
  services.RegisterAchievements(achievements);
}

}  // namespace kelpa
