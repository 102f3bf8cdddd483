// The shared list of the publisher's games on this device, and the device extension's wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "game/ports/DeviceExtensionPort.h"
#include "game/ports/Ports.h"
#include "game/promo/KorvantExtension.h"
#include "game/promo/StorageInstalledGames.h"
#include "runtime/store/KeyValueStore.h"
#include "runtime/store/Stores.h"
#include "runtime/store/TextRecord.h"
#include "tests/support/TempDir.h"

namespace frybloom {
namespace {

// Tests two separate pieces against temporary folders and a fake native side. The list tests seed
// up to four copies of a comma-separated key list, build a StorageInstalledGames and then read the
// copies back, since building the object already does the merging and writing. The extension tests
// install a port that hands out a recording context, then check what the wrapper asks of it and
// how native status messages become events. The ports and the wrapper's instance are process-wide,
// so each extension test starts and ends with a reset.
const std::string K1(32, 'a'), K2(32, 'b'), K3(32, 'c'), ME(32, 'e');

// In the first row K2 and then K1 come out of the first source, then K3 out of the second, whose
// K2 is already listed, so the result is K2, K1, K3. Duplicates keep their first place, and an
// empty source adds nothing.
TEST(InstalledGamesMerge, EachSourceIsReadFromItsLastItem) {
  struct Case {
    std::vector<std::string> sources;
    std::vector<std::string> list;
  } cases[] = {
      {{K1 + "," + K2, K2 + "," + K3}, {K2, K1, K3}},
      {{"", K1}, {K1}},
      {{"ab," + K1 + ",,x"}, {K1}},  // items under 3 characters are dropped
      {{K1 + "," + K1, K1}, {K1}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> list;
    for (const auto& s : c.sources) StorageInstalledGames::addText(list, s);
    EXPECT_EQ(list, c.list);
  }
}

// Members are initialised in order, so dir must stay first: the folders and stores take their
// paths from it.
struct Device {
  fry::test::TempDir dir;
  fry::store::Folder privateDir{dir.path() / "private"}, documents{dir.path() / "documents"}, home{dir.path() / "home"};
  fry::store::Stores stores{dir.path() / "private"};
  StorageInstalledGames::Places places() {
    return {privateDir, documents, home, &stores.open(StorageInstalledGames::DIRECTORY)};
  }
  // The fallback text keeps a missing record apart from one that is there but empty.
  std::string file(const fry::store::Folder& f) {
    return fry::store::readTextRecord(f, "korvantinstalledList/installedGames.str").value_or("<unreadable>");
  }
};

TEST(InstalledGames, AllFourCopiesAreMergedAndWrittenOnlyForANewKey) {
  Device d;
  ASSERT_TRUE(fry::store::writeTextRecord(d.privateDir, "korvantinstalledList/installedGames.str", K1 + "," + K2).ok());
  ASSERT_TRUE(fry::store::writeTextRecord(d.documents, "korvantinstalledList/installedGames.str", K3).ok());
  d.stores.open("korvantinstalledList").put("list", K2 + "," + K3);
  {
    // The private copy gives K2, K1, the documents copy adds K3, the store adds nothing new, and
    // the missing own key goes last.
    StorageInstalledGames games(ME, d.places());
    EXPECT_TRUE(games.externalWrite());
    EXPECT_EQ(games.istalledGames(), K2 + "," + K1 + "," + K3 + "," + ME);
  }
  for (auto* f : {&d.privateDir, &d.documents, &d.home}) EXPECT_EQ(d.file(*f), K2 + "," + K1 + "," + K3 + "," + ME);
  EXPECT_EQ(d.stores.open("korvantinstalledList").get("list"), nlohmann::json(K2 + "," + K1 + "," + K3 + "," + ME));

  // The second start finds its key: nothing is written.
  ASSERT_TRUE(fry::store::writeTextRecord(d.home, "korvantinstalledList/installedGames.str", "").ok());
  StorageInstalledGames again(ME, d.places());
  EXPECT_EQ(d.file(d.home), "");
}

TEST(InstalledGames, WithoutADocumentsFolderOnlyThePrivateCopiesCount) {
  Device d;
  std::filesystem::create_directories(d.dir.path());
  // A file where the documents folder should be: the probe cannot be made.
  { std::ofstream(d.dir.path() / "documents") << "x"; }
  ASSERT_TRUE(fry::store::writeTextRecord(d.home, "korvantinstalledList/installedGames.str", K1).ok());
  StorageInstalledGames games(ME, d.places());
  EXPECT_FALSE(games.externalWrite());
  // K1 in the home copy is neither merged nor overwritten: without documents, home is left out
  // too.
  EXPECT_EQ(games.istalledGames(), ME);
  EXPECT_EQ(d.file(d.privateDir), ME);
  EXPECT_EQ(d.file(d.home), K1);
}

TEST(InstalledGames, ACopyThatCannotBeWrittenIsSkipped) {
  Device d;
  // A folder with the record's own name makes just this copy unwritable, while the documents probe
  // still succeeds.
  std::filesystem::create_directories(d.dir.path() / "home" / "korvantinstalledList" / "installedGames.str");
  StorageInstalledGames games(ME, d.places());
  EXPECT_TRUE(games.externalWrite());
  EXPECT_EQ(d.file(d.privateDir), ME);
  EXPECT_EQ(d.file(d.documents), ME);
  EXPECT_EQ(d.stores.open("korvantinstalledList").get("list"), nlohmann::json(ME));
}

// The native side as a test sees it: answers by function name, records the calls.
class FakeContext : public ports::NativeContext {
 public:
  std::map<std::string, nlohmann::json> answers;
  std::vector<std::string> calls;
  Status status;
  bool disposed = false;
  const std::string& contextId() const override { return id_; }
  nlohmann::json call(const std::string& f, const std::vector<nlohmann::json>& args) override {
    calls.push_back(f + (args.empty() ? "" : "(" + args[0].get<std::string>() + ")"));
    auto it = answers.find(f);
    // A function without a prepared answer fails, which is how the tests reach the wrapper's
    // fallback values.
    if (it == answers.end()) throw std::runtime_error("no " + f);
    return it->second;
  }
  void onStatus(Status s) override { status = std::move(s); }
  void dispose() override { disposed = true; }

 private:
  std::string id_ = "com.korvant.Plugin";
};

class DeviceExtension : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = ports::installed();
    extension::Korvant::resetForTests();
  }
  void TearDown() override {
    // The instance goes before the ports are restored, so the next test cannot inherit a wrapper
    // tied to the fake.
    extension::Korvant::resetForTests();
    ports::install(saved);
  }
  std::shared_ptr<FakeContext> installFake() {
    auto fake = std::make_shared<FakeContext>();
    ports::Ports p = saved;
    // The lambda keeps the fake alive and logs to the fixture through this, so it must not stay
    // installed after TearDown.
    p.nativeContext = [fake, this](const std::string& id) -> std::shared_ptr<ports::NativeContext> {
      asked.push_back(id);
      return fake;
    };
    ports::install(p);
    return fake;
  }
  ports::Ports saved;
  std::vector<std::string> asked;
};

TEST_F(DeviceExtension, OneInstanceWithFallbacksAndNotifications) {
  auto fake = installFake();
  fake->answers = {{"isSupported", true}, {"deviceUniqueId", "dev-7"}};
  EXPECT_THROW(extension::Korvant{}, std::logic_error);
  auto& k = extension::Korvant::service();
  EXPECT_EQ(&k, &extension::Korvant::service());
  EXPECT_EQ(asked, std::vector<std::string>{"com.korvant.Plugin"});
  EXPECT_TRUE(extension::Korvant::isSupported());
  EXPECT_EQ(k.version(), "1.0.119");
  EXPECT_EQ(k.nativeVersion(), "0");
  EXPECT_EQ(k.implementation(), "unknown");
  EXPECT_EQ(k.uniqueId(), "dev-7");
  EXPECT_EQ(fake->calls.back(), "deviceUniqueId(vendor)");

  std::vector<std::string> got;
  k.addEventListener(extension::PackageManagerEvent::PACKAGE_REMOVED, [&](fry::Event& e) {
    auto* p = e.as<extension::PackageManagerEvent>();
    got.push_back(p && p->packageName ? *p->packageName : "<none>");
  });
  k.addEventListener(extension::ExtensionErrorEvent::ERROR, [&](fry::Event& e) {
    got.push_back("error " + e.as<extension::ExtensionErrorEvent>()->text);
  });
  // Still the last call although an error listener was added afterwards: that type is not passed
  // to the native side.
  EXPECT_EQ(fake->calls.back(), "addEventListener(packagemanager:packageremoved)");
  ASSERT_TRUE(fake->status);
  // Four messages give two entries, as the malformed payload and the unknown code reach neither
  // listener.
  fake->status("packagemanager:packageremoved", R"({"packageName":"com.frybloom.friends.pizza"})");
  fake->status("packagemanager:packageremoved", "not json");  // ignored
  fake->status("extension:error", "boom");
  fake->status("something:else", "x");
  EXPECT_EQ(got, (std::vector<std::string>{"com.frybloom.friends.pizza", "error boom"}));
  k.dispose();
  EXPECT_TRUE(fake->disposed);
}

TEST_F(DeviceExtension, NoContextOnThisDeviceIsAnError) {
  ports::Ports p = saved;
  p.nativeContext = nullptr;
  ports::install(p);
  EXPECT_THROW(extension::Korvant::service(), std::runtime_error);
}

}  // namespace
}  // namespace frybloom
