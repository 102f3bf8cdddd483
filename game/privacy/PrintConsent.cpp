/*
 * Reads the saved consent answers from the store under the private directory and prints them as
 * JSON. readStoredConsent reports trouble through the readable and error fields, and printConsent
 * turns that into an exit code, with answers going to out and messages to err.
 */
#include "game/privacy/PrintConsent.h"

#include <iostream>

#include "game/privacy/GlobalValues.h"
#include "runtime/net/Json.h"
#include "runtime/store/KeyValueStore.h"

namespace frybloom {

StoredConsent readStoredConsent(const std::filesystem::path& privateDir) {
  StoredConsent out;
  const std::filesystem::path file = privateDir / "stores" / "pubEU.sqlite3";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still goes on to the open step
  // instead of passing for a missing store.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return out;
  fry::store::KeyValueStore store(file, fry::store::OpenMode::Inspect);
  if (!store.isOpen()) {
    out.readable = false;
    out.error = store.openError();
    return out;
  }
  auto level = store.get("level");
  if (!level) return out;
  // assignJson would silently turn such a value into an empty table, so it is reported here first.
  if (!level->is_object()) {
    out.readable = false;
    out.error = "the stored answers in " + file.string() + " are not an object";
    return out;
  }
  // Through the table, so what is printed is what the game reads.
  GlobalValues values;
  values.assignJson(*level);
  out.json = fry::net::writeJson(values.toJson());
  return out;
}

std::string storedConsentJson(const std::filesystem::path& privateDir) { return readStoredConsent(privateDir).json; }

int printConsent(std::ostream& out, std::ostream& err, const std::filesystem::path& privateDir) {
  StoredConsent stored = readStoredConsent(privateDir);
  if (!stored.readable) {
    err << "frybloom: the consent answers cannot be read: " << stored.error << "\n";
    return 1;
  }
  out << stored.json << "\n";
  // Tests the stream after writing, so output that failed also gives 1.
  return out ? 0 : 1;
}

int printConsent(std::ostream& out, const std::filesystem::path& privateDir) {
  return printConsent(out, std::cerr, privateDir);
}

}  // namespace frybloom
