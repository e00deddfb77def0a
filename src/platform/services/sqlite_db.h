#pragma once
// A SQLite connection held for its lifetime, statements with bound parameters only (never SQL
// built from values), and transactions that roll back unless committed. Codes are SQLite's result
// codes (SQLITE_OK, SQLITE_BUSY, ...), so callers can tell a locked file from a damaged one.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kelpa {

class SqliteDb {
 public:
  SqliteDb() = default;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb() { Close(); }

  // Opens (creating when missing) for reading and writing; a write waits up to busyTimeoutMs for
  // another connection's lock. Returns SQLITE_OK or the failure's code (the connection is closed).
  int Open(const std::string& path, int busyTimeoutMs);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // Runs SQL without parameters or rows wanted (schema, pragmas).
  int Exec(const char* sql);
  // SQLite's text for the last failure.
  std::string Message() const;

  class Statement {
   public:
    Statement(SqliteDb& db, const char* sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as ?1, ?2 in the SQL.
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    // Steps once: true with a row to read; false at the end or on a failure (see code()).
    bool Next();
    // Steps to the end; SQLITE_DONE, or the failure's code.
    int Run();
    // SQLITE_OK / SQLITE_ROW / SQLITE_DONE, or the first failure's code.
    int code() const { return code_; }
    bool failed() const;

    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

   private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = 0;
  };

  // BEGIN IMMEDIATE at construction (the write lock taken at once, so a locked file fails here and
  // not half way); ROLLBACK at destruction unless Commit succeeded.
  class Transaction {
   public:
    explicit Transaction(SqliteDb& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    int code() const { return code_; }  // SQLITE_OK when the transaction began
    int Commit();

   private:
    SqliteDb& db_;
    int code_ = 0;
    bool open_ = false;
  };

 private:
  sqlite3* db_ = nullptr;
};

// The primary result code (SQLITE_BUSY of SQLITE_BUSY_SNAPSHOT).
int SqlitePrimary(int code);

}  // namespace kelpa
