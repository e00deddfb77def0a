/*
 * Turns a run's step states into run-length text and back. On the way out, AddStep folds equal
 * neighbouring steps into one run and Serialize prints the rides; on the way in, Parse hands the
 * text to a Parser, which reads the header and then one body line at a time straight into the
 * caller's ReplayFile. The parser's left_ and total_ tie the lines together: a ride closes only
 * when its runs have used up its declared steps, and the end line must match the sum of the rides.
 * The first failure stops the parse with a single message.
 */
#include "input/replay_file.h"

#include <charconv>
#include <limits>

#include "platform/core/log.h"

namespace kelpa {
namespace {

// Whole-token integer parse; false on anything else (signs, blanks, overflow).
template <class T>
bool ParseInt(std::string_view s, T* out, int base = 10) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out, base);
  // The end test refuses trailing text: "12x" converts to 12 but stops at the x. In that case out
  // has already been written, so its value counts only when this returns true.
  return ec == std::errc() && end == s.data() + s.size();
}

// The next blank-separated word of line, consumed.
std::string_view NextWord(std::string_view* line) {
  const size_t start = line->find_first_not_of(' ');
  if (start == std::string_view::npos) {
    *line = {};
    return {};
  }
  line->remove_prefix(start);
  const size_t stop = line->find(' ');
  std::string_view word = line->substr(0, stop);
  // The blank after the word stays in line; the next call skips it.
  line->remove_prefix(stop == std::string_view::npos ? line->size() : stop);
  return word;
}

std::string Quoted(std::string_view s) {
  return "\"" + Log::Excerpt(s, 60) + "\"";
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& path, ReplayFile* out, std::string* error)
      : text_(text), path_(path), out_(out), error_(error) {}

  bool Run() {
    if (text_.empty()) return Fail("the file is empty");
    std::string_view line;
    NextLine(&line);
    if (!Header(line)) return false;
    while (NextLine(&line)) {
      // NextLine still returns an empty line here, so even a blank line after "end" is refused,
      // while the one newline that closes the "end" line is fine.
      if (ended_) return Fail("text after the \"end\" line");
      if (!BodyLine(line)) return false;
    }
    if (!ended_) return Fail("the file ends before its \"end\" line (cut short?)");
    return true;
  }

 private:
  // Splits off the next line; the newline of the last line is optional. Tolerates "\r\n".
  bool NextLine(std::string_view* line) {
    if (text_.empty()) return false;
    ++lineNo_;
    const size_t nl = text_.find('\n');
    *line = text_.substr(0, nl);
    text_.remove_prefix(nl == std::string_view::npos ? text_.size() : nl + 1);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    return true;
  }

  bool Header(std::string_view line) {
    if (NextWord(&line) != ReplayFile::MAGIC) {
      return Fail(std::string("not a replay file (it should start with \"") + ReplayFile::MAGIC + "\")");
    }
    const std::string_view version = NextWord(&line);
    int v = 0;
    if (!ParseInt(version, &v)) return Fail("bad version " + Quoted(version));
    if (v != ReplayFile::VERSION) {
      return Fail("version " + std::to_string(v) + " is not one this build reads (" +
                  std::to_string(ReplayFile::VERSION) + ")");
    }
    const std::string_view seedWord = NextWord(&line);
    const std::string_view seed = NextWord(&line);
    // The seed is unsigned, so from_chars itself turns down a minus sign as well as a number past
    // 64 bits.
    if (seedWord != "seed" || !ParseInt(seed, &out_->seed))
      return Fail("expected \"seed N\" after the version");
    if (NextWord(&line) != "scene") return Fail("expected \"scene NAME\" after the seed");
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return Fail("the scene name is missing");
    std::string_view name = line.substr(start);
    // Written back as it is read: no trailing blanks (a stray "\r" would be lost on the way) and no
    // control characters.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
      name.remove_suffix(1);
    // A name of tabs alone gets past the first test, which skips only spaces, and is trimmed to
    // nothing by the loop.
    if (name.empty()) return Fail("the scene name is missing");
    for (const char c : name) {
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and non-ASCII
      // names would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        return Fail("the scene name has a control character");
    }
    out_->scene = std::string(name);
    return true;
  }

  bool BodyLine(std::string_view line) {
    std::string_view rest = line;
    const std::string_view word = NextWord(&rest);
    if (word == "ride" || word == "end") {
      // Checked before the new ride is pushed, while rides.back() is still the ride being closed.
      if (!CloseRide()) return false;
      const std::string_view count = NextWord(&rest);
      int64_t n = 0;
      // n is signed, so "-3" does parse and the n < 0 test is what refuses it. Zero is allowed:
      // "ride 0" makes a ride that takes no runs and can close at once.
      if (!ParseInt(count, &n) || n < 0 || !NextWord(&rest).empty()) {
        return Fail("expected \"" + std::string(word) + " STEPS\", got " + Quoted(line));
      }
      if (word == "end") {
        ended_ = true;
        if (n != total_) {
          return Fail("\"end\" says " + std::to_string(n) + " steps, the rides hold " +
                      std::to_string(total_));
        }
        return true;
      }
      out_->rides.push_back({});
      out_->rides.back().steps = n;
      left_ = n;
      total_ += n;
      return true;
    }
    if (word.empty()) return Fail("an empty line");
    // AddRun works on rides.back(), so there must be a ride before the first run.
    if (out_->rides.empty()) return Fail("expected \"ride STEPS\" before the steps, got " + Quoted(line));
    for (std::string_view run = word; !run.empty(); run = NextWord(&rest)) {
      if (!AddRun(run)) return false;
    }
    return true;
  }

  bool AddRun(std::string_view token) {
    const size_t star = token.find('*');
    unsigned state = 0;
    uint32_t count = 0;
    // The star may stand at index 1 or 2, which limits the state to two digits; at index 0 the
    // empty state fails in ParseInt. "3f*12" gives state 63 and count 12, "40*1" is 64 and too
    // large. The missing star must be tested first, as the substr calls rely on a real position.
    if (star == std::string_view::npos || star > 2 || !ParseInt(token.substr(0, star), &state, 16) ||
        state > ReplayFile::ALL_BITS || !ParseInt(token.substr(star + 1), &count) || count == 0) {
      return Fail("bad run " + Quoted(token) +
                  " (expected STATE*COUNT: STATE 0..3f in hexadecimal, COUNT 1 or more)");
    }
    if (count > left_) {
      return Fail("the runs add up to more than the ride's " + std::to_string(out_->rides.back().steps) +
                  " steps");
    }
    // With "ride 1503", the runs 0*40 and 4*12 bring this from 1503 to 1451. Neighbouring runs of
    // the same state are kept apart as written, not merged.
    left_ -= count;
    out_->rides.back().runs.push_back({static_cast<uint8_t>(state), count});
    return true;
  }

  // The ride before a "ride" or "end" line must be complete.
  bool CloseRide() {
    // left_ starts at 0, so the first "ride" line passes while rides is still empty; it is above 0
    // only once a ride has been pushed, which makes back() valid below.
    if (left_ == 0) return true;
    const ReplayFile::Ride& r = out_->rides.back();
    return Fail("ride " + std::to_string(out_->rides.size()) + " has " + std::to_string(r.steps - left_) +
                " of its " + std::to_string(r.steps) + " steps");
  }

  bool Fail(const std::string& what) {
    *error_ = "replay " + path_ + " line " + std::to_string(lineNo_ == 0 ? 1 : lineNo_) + ": " + what;
    return false;
  }

  std::string_view text_;
  // Held by reference, so the parser must not outlive the caller's path; Parse uses it as a
  // temporary.
  const std::string& path_;
  ReplayFile* out_;
  std::string* error_;
  int lineNo_ = 0;
  int64_t left_ = 0;   // steps the open ride still expects
  int64_t total_ = 0;  // steps declared by the rides so far
  bool ended_ = false;
};

const char* kHex = "0123456789abcdef";

// The high digit is written only when it is needed: 5 becomes "5", 20 becomes "14" and 63 becomes
// "3f".
void AppendState(std::string* s, uint8_t state) {
  if (state >= 16) s->push_back(kHex[state >> 4]);
  s->push_back(kHex[state & 15]);
}

}  // namespace

void ReplayFile::BeginRide() {
  rides.push_back({});
}

void ReplayFile::AddStep(uint8_t state) {
  if (rides.empty()) BeginRide();
  Ride& r = rides.back();
  // States 0, 0, 4 end up as the runs 0*2 and 4*1. A run whose count is at the uint32_t limit is
  // followed by a new run of the same state, since one more step would wrap its count to 0.
  if (!r.runs.empty() && r.runs.back().state == state &&
      r.runs.back().count < std::numeric_limits<uint32_t>::max()) {
    ++r.runs.back().count;
  } else {
    r.runs.push_back({state, 1});
  }
  // Keeps steps equal to the sum of the run counts, which Parse demands when it reads the ride
  // back.
  ++r.steps;
}

int64_t ReplayFile::TotalSteps() const {
  int64_t n = 0;
  for (const Ride& r : rides) n += r.steps;
  return n;
}

std::string ReplayFile::Serialize() const {
  std::string s = std::string(MAGIC) + " " + std::to_string(VERSION) + " seed " + std::to_string(seed) +
                  " scene " + scene + "\n";
  for (const Ride& r : rides) {
    s += "ride " + std::to_string(r.steps) + "\n";
    for (size_t i = 0; i < r.runs.size(); ++i) {
      AppendState(&s, r.runs[i].state);
      s += "*" + std::to_string(r.runs[i].count);
      // Breaks after every 16th run and after the last, so 20 runs make lines of 16 and 4, and
      // exactly 16 runs leave no empty line behind, which Parse would refuse.
      s += (i + 1) % RUNS_PER_LINE == 0 || i + 1 == r.runs.size() ? "\n" : " ";
    }
  }
  s += "end " + std::to_string(TotalSteps()) + "\n";
  return s;
}

// Clears out first and fills it as it goes, so after a failure it may hold part of the file.
// LoadReplay therefore parses into a local and moves it into the playback only once its checks
// have passed.
bool ReplayFile::Parse(std::string_view text, const std::string& path, ReplayFile* out, std::string* error) {
  *out = ReplayFile{};
  error->clear();
  return Parser(text, path, out, error).Run();
}

}  // namespace kelpa
