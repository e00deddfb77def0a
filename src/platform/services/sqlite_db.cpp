/*
 * Wraps the SQLite C calls so that handles are released by scope and failures travel as result
 * codes. A Statement carries one code through preparing, binding and stepping; once it holds a
 * failure, later binds and steps are skipped, so callers can chain them and test at the end. A
 * Transaction sends its BEGIN, COMMIT and ROLLBACK through Exec on the same connection.
 */
#include "platform/services/sqlite_db.h"

#include <sqlite3.h>

namespace kelpa {

// Extended codes keep the primary one in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff gives 5,
// SQLITE_BUSY.
int SqlitePrimary(int code) {
  return code & 0xff;
}

int SqliteDb::Open(const std::string& path, int busyTimeoutMs) {
  Close();
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Close();
    return rc;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  return SQLITE_OK;
}

void SqliteDb::Close() {
  // The v2 close puts off the real close until the last statement is finalized, so a Statement may
  // still be alive here.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDb::Exec(const char* sql) {
  if (!db_) return SQLITE_MISUSE;
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDb::Message() const {
  return db_ ? sqlite3_errmsg(db_) : "not open";
}

SqliteDb::Statement::Statement(SqliteDb& db, const char* sql) {
  code_ = db.db_ ? sqlite3_prepare_v2(db.db_, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
}

SqliteDb::Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

bool SqliteDb::Statement::failed() const {
  return code_ != SQLITE_OK && code_ != SQLITE_ROW && code_ != SQLITE_DONE;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, int64_t value) {
  if (!failed()) code_ = sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, double value) {
  if (!failed()) code_ = sqlite3_bind_double(stmt_, index, value);
  return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, std::string_view value) {
  if (!failed()) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the step.
    code_ = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  return *this;
}

bool SqliteDb::Statement::Next() {
  // Stepping a finished statement would restart it: a second Run of an insert would insert again.
  if (failed() || code_ == SQLITE_DONE) return false;
  code_ = sqlite3_step(stmt_);
  return code_ == SQLITE_ROW;
}

int SqliteDb::Statement::Run() {
  while (Next()) {
  }
  return code_;
}

int64_t SqliteDb::Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double SqliteDb::Statement::Real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string SqliteDb::Statement::Text(int column) const {
  // The text is fetched before its length, since fetching may convert the value and change the
  // byte count.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

bool SqliteDb::Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqliteDb::Transaction::Transaction(SqliteDb& db) : db_(db) {
  code_ = db_.Exec("BEGIN IMMEDIATE");
  open_ = code_ == SQLITE_OK;
}

SqliteDb::Transaction::~Transaction() {
  if (open_) db_.Exec("ROLLBACK");
}

int SqliteDb::Transaction::Commit() {
  if (!open_) return code_ == SQLITE_OK ? SQLITE_MISUSE : code_;
  const int rc = db_.Exec("COMMIT");
  // A failed COMMIT (busy) leaves the transaction open; the destructor rolls it back.
  if (rc == SQLITE_OK) open_ = false;
  return rc;
}

}  // namespace kelpa
