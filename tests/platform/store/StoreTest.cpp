/*
 * Exercises the key and value store in memory and on disk: typed reads with defaults, persistence,
 * flushing, crashes, damaged files and places that cannot be written. Tests on disk work in a
 * temporary folder of their own and usually close a store before opening the path again, because a
 * file can be held by only one store at a time. An empty path() marks a store that lives in
 * memory, which is how the tests recognise a fallback. Helpers damage raw files, list folders and
 * kill a writing child process, then check what Store::Open makes of the result.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Owns a new, uniquely named folder and removes it with its contents on destruction. Declare it
// before the stores that use it, so that they close first.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer rather
        // than a temporary string.
        std::string pattern = (fs::temp_directory_path() / "gyre-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A test may leave the folder read-only after a failed assertion, and its entries could
        // then not be removed. The error_code overloads keep the destructor from throwing.
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// The files beside `path` whose names start with its name followed by `marker`.
std::vector<fs::path> FilesBeside(const std::string& path, const std::string& marker) {
    std::vector<fs::path> found;
    const std::string prefix = fs::path(path).filename().string() + marker;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        // With the marker ".corrupt-", settings.db matches names that begin with
        // "settings.db.corrupt-", including any journal files moved along with it.
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

TEST(StoreTest, FreshStoreGivesDefaults) {
    TempDir dir;
    // Built in a lambda because an initialiser list would have to copy the unique_ptr elements.
    const std::vector<std::unique_ptr<Store>> stores = [&] {
        std::vector<std::unique_ptr<Store>> made;
        made.push_back(Store::InMemory());
        made.push_back(Store::Open(dir.File("settings.db")));
        return made;
    }();
    for (const auto& store : stores) {
        SCOPED_TRACE(store->path().empty() ? "in memory" : "file");
        EXPECT_EQ(store->GetInt("coin"), 0);
        EXPECT_EQ(store->GetInt("maxHP", 500), 500);
        EXPECT_EQ(store->GetInt("currentPlaythroughCount", -1), -1);
        EXPECT_EQ(store->GetFloat("currentHP"), 0.0f);
        EXPECT_EQ(store->GetFloat("currentHP", 500.0f), 500.0f);
        EXPECT_EQ(store->GetString("currentBuff"), "");
        EXPECT_EQ(store->GetString("currentWeapon0", "Gun"), "Gun");
        EXPECT_FALSE(store->HasKey("coin"));
        EXPECT_FALSE(store->HasKey(""));
        EXPECT_TRUE(store->CheckIntegrity());
    }
}

TEST(StoreTest, ReadOfAnotherTypeGivesTheCallersDefault) {
    auto store = Store::InMemory();
    store->SetInt("int", 42);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "7");
    store->SetString("numeric", "3.5");
    // Each read passes a default that differs from the stored value, so a silent conversion, such
    // as 42 read as 42.0, would be noticed.
    struct Case {
        const char* key;
        std::function<bool(const Store&)> readsDefault;
    };
    const Case cases[] = {
        {"int", [](const Store& s) { return s.GetFloat("int", -1.0f) == -1.0f; }},
        {"int", [](const Store& s) { return s.GetString("int", "none") == "none"; }},
        {"float", [](const Store& s) { return s.GetInt("float", -1) == -1; }},
        {"float", [](const Store& s) { return s.GetString("float", "none") == "none"; }},
        {"string", [](const Store& s) { return s.GetInt("string", -1) == -1; }},
        {"numeric", [](const Store& s) { return s.GetFloat("numeric", -1.0f) == -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.readsDefault(*store));
        // The key still exists after a read of the wrong type; only the typed read misses.
        EXPECT_TRUE(store->HasKey(c.key));
    }
    // The values themselves are untouched by the mismatched reads.
    EXPECT_EQ(store->GetInt("int"), 42);
    EXPECT_EQ(store->GetFloat("float"), 2.5f);
    EXPECT_EQ(store->GetString("string"), "7");
}

TEST(StoreTest, WritingAnotherTypeReplacesValueAndType) {
    auto store = Store::InMemory();
    store->SetInt("key", 5);
    store->SetString("key", "five");
    // A key holds one value of one type, so the earlier 5 is gone and not kept beside the text.
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetString("key"), "five");
    store->SetFloat("key", 5.5f);
    EXPECT_EQ(store->GetString("key", "gone"), "gone");
    EXPECT_EQ(store->GetFloat("key"), 5.5f);
}

// Edge values of each type, written and checked as one set so that memory, an open file and a
// reopened file face the same data.
struct Values {
    std::vector<std::pair<std::string, int>> ints{
        {"zero", 0}, {"minus one", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"Weapon_Laser", -1}, {"big", 1234567890}};
    std::vector<std::pair<std::string, float>> floats{
        {"f zero", 0.0f},         {"f negative zero", -0.0f}, {"f max", FLT_MAX},      {"f lowest", -FLT_MAX},
        {"f tiny", FLT_TRUE_MIN}, {"f third", 1.0f / 3.0f},   {"f inf", INFINITY},     {"f minus inf", -INFINITY},
        {"f hp", 487.25f}};
    // Covers an empty key, text beyond ASCII, quotes that would break a statement built by joining
    // strings, and a value long enough to span many pages. The length given for "nul" keeps the
    // zero byte and the b after it.
    std::vector<std::pair<std::string, std::string>> strings{
        {"empty", ""},
        {"ascii", "Gun,Laser"},
        {"chinese", "实名认证 — 未成年人"},
        {"emoji key 🚁", "🚁💥"},
        {"", "value under the empty key"},
        {"nul", std::string("a\0b", 3)},
        {"quote'\"", "x'); DROP TABLE settings; --"},
        {"long", std::string(200000, 'z')}};

    void WriteTo(Store& store) const {
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
    }

    // The defaults 99, 99.0 and "absent" are not among the stored values, so a missing key cannot
    // pass for a correct one.
    void ExpectIn(const Store& store) const {
        for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 99), value) << key;
        for (const auto& [key, value] : floats) {
            const float read = store.GetFloat(key, 99.0f);
            EXPECT_EQ(read, value) << key;
            // Negative zero equals zero, so only the sign bit shows whether -0.0 kept its sign.
            EXPECT_EQ(std::signbit(read), std::signbit(value)) << key;
        }
        for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "absent"), value) << key;
    }
};

TEST(StoreTest, ValuesRoundTripAndSurviveReopening) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    const Values values;
    {
        auto memory = Store::InMemory();
        values.WriteTo(*memory);
        values.ExpectIn(*memory);
    }
    {
        auto store = Store::Open(path);
        values.WriteTo(*store);
        values.ExpectIn(*store);
    }
    // The inner scope has closed the first store, so these values must come from the file.
    auto reopened = Store::Open(path);
    EXPECT_EQ(reopened->path(), path);
    values.ExpectIn(*reopened);
}

TEST(StoreTest, NotANumberStaysNotANumber) {
    auto store = Store::InMemory();
    store->SetFloat("hp", NAN);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store->GetFloat("hp", 1.0f)));
    EXPECT_EQ(store->GetInt("hp", 3), 3);
}

TEST(StoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEmptiesTheFile) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = Store::Open(path);
        store->SetInt("coin", 300);
        store->SetString("currentBuff", "Rapid");
        store->SetFloat("currentHP", 120.0f);
        store->DeleteKey("coin");
        // Deleting an absent key must have no effect on the others.
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("coin"));
        EXPECT_EQ(store->GetInt("coin", 7), 7);
        EXPECT_EQ(store->GetString("currentBuff"), "Rapid");
    }
    {
        // Opening the file again shows that the deletion reached the disk and not just the open
        // store.
        auto store = Store::Open(path);
        EXPECT_FALSE(store->HasKey("coin"));
        EXPECT_TRUE(store->HasKey("currentBuff"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("currentBuff"));
        EXPECT_FALSE(store->HasKey("currentHP"));
        store->SetInt("coin", 1);  // still writable after emptying
    }
    auto store = Store::Open(path);
    EXPECT_FALSE(store->HasKey("currentHP"));
    EXPECT_EQ(store->GetInt("coin"), 1);
}

TEST(StoreTest, FlushPutsCommittedWritesIntoTheMainFile) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    auto store = Store::Open(path);
    store->SetInt("coin", 250);
    store->SetString("currentWeapon0", "Laser");
    store->Flush();
    // Flush must leave the journal present but empty: file_size would throw if the file were
    // missing.
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
    // The main file alone, without its journal, already holds the values.
    const std::string copy = dir.File("copy.db");
    // Copied while the first store is still open. The copy has a name of its own, so it can be
    // opened without waiting for the owner.
    fs::copy_file(path, copy);
    auto copied = Store::Open(copy);
    EXPECT_EQ(copied->GetInt("coin"), 250);
    EXPECT_EQ(copied->GetString("currentWeapon0"), "Laser");
    EXPECT_EQ(store->GetInt("coin"), 250);
}

TEST(StoreTest, FileInUseByAnotherStoreIsLeftAloneAndMemoryIsUsed) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    // Stays open during the second Open, so the path is in use but not damaged.
    auto owner = Store::Open(path);
    owner->SetInt("coin", 10);
    {
        LogCapture log;
        auto second = Store::Open(path);
        EXPECT_EQ(second->path(), "");
        EXPECT_EQ(log.Count(path), 1);
        // A busy file must not be mistaken for a corrupt one; moving it aside would pull it away
        // from its owner.
        EXPECT_TRUE(FilesBeside(path, ".corrupt-").empty());
        // The second store starts empty and does not see the owner's 10.
        EXPECT_EQ(second->GetInt("coin", -1), -1);
    }
    owner->SetInt("coin", 11);
    EXPECT_EQ(owner->GetInt("coin"), 11);
    // Releases the file, otherwise the next Open would fall back to memory too.
    owner.reset();
    EXPECT_EQ(Store::Open(path)->GetInt("coin"), 11);
}

// A string that shows on its face which counter value wrote it and whether it is whole.
std::string Pattern(int i, std::size_t size) {
    // Adds whole pieces until the size is reached, so the result can run slightly over: Pattern(7,
    // 200) repeats the three characters "v7;" 67 times and is 201 long.
    std::string text;
    while (text.size() < size) text += "v" + std::to_string(i) + ";";
    return text;
}

// The small value fits one page; the large one spans several, so its commit is more than one disk write.
constexpr std::size_t kSmall = 200;
constexpr std::size_t kLarge = 20000;

// Runs in the forked child and never returns. It leaves through _exit so that the destructors and
// exit handlers copied from the parent do not run, above all the one that deletes the shared
// temporary folder. The exit codes 3, 4 and 5 tell the parent how far it got.
[[noreturn]] void WriteUntilKilled(const std::string& path, int readyFd) {
    auto store = Store::Open(path);
    // A different path means the store fell back to memory, and nothing written would survive the
    // kill.
    if (store->path() != path) _exit(3);
    // Continues after the last stored counter; an empty store gives -1 + 1 = 0.
    int i = store->GetInt("counter", -1) + 1;
    bool told = false;
    // A bound in case the parent is gone.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        // The counter goes first and the two texts follow. The parent relies on this order when it
        // allows the texts to be one value behind.
        store->SetInt("counter", i);
        store->SetString("text", Pattern(i, kSmall));
        store->SetString("large", Pattern(i, kLarge));
        ++i;
        // Reported once, after a full set of writes, so the parent knows at least one counter and
        // its texts are stored before it kills.
        if (!told) {
            const char byte = 1;
            if (write(readyFd, &byte, 1) != 1) _exit(4);
            told = true;
        }
    }
    _exit(5);
}

// Starts a writer on the same file twenty times, kills it after a varying delay, and checks that
// what it left behind is complete. The file is kept between rounds, so each round also continues
// from the state of the previous crash.
TEST(StoreCrashTest, KilledWriterLeavesWholeCommittedValues) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMs(5, 60);
    // Matches the default of an absent counter, so the first round only needs a counter of 0 or
    // more.
    int previous = -1;
    for (int round = 0; round < 20; ++round) {
        const int delay = delayMs(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " ms");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, fds[1]);
        }
        // The parent must close its own write end: if the child dies early, read then returns 0 at
        // the end of the pipe and does not block forever.
        close(fds[1]);
        char byte = 0;
        const bool writing = read(fds[0], &byte, 1) == 1;
        close(fds[0]);
        if (writing) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it no longer holds the file when the
        // parent opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(writing) << "the writer stopped before its first write, status " << status;
        // Death by SIGKILL shows the child was still running its loop and had not left through one
        // of its exit codes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        LogCapture log;
        auto store = Store::Open(path);
        EXPECT_EQ(store->path(), path);
        // A killed writer is an ordinary case: the file must open without a warning and without
        // being set aside.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_TRUE(store->CheckIntegrity());
        const int counter = store->GetInt("counter", -1);
        // The child had committed previous + 1 before it said so; every later value is one it wrote.
        EXPECT_GT(counter, previous);
        // Written after the counter, so each lags it by at most one value.
        for (const auto& [key, size] : {std::pair{"text", kSmall}, std::pair{"large", kLarge}}) {
            const std::string text = store->GetString(key);
            // If the kill came just after counter 8 was stored, the texts may still be those of 7.
            // A mixture of the two, or a shortened text, matches neither pattern.
            EXPECT_TRUE(text == Pattern(counter, size) || text == Pattern(counter - 1, size))
                << key << " at " << counter << ": " << text.substr(0, 80);
        }
        previous = counter;
    }
}

// One way to spoil a store file, with a name for the failure message.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// A real store file of several pages whose bytes from `offset` on are replaced by `count` random bytes.
void DamagedStore(const std::string& path, std::size_t offset, std::size_t count) {
    {
        // The scope closes the store before its raw bytes are read and rewritten.
        auto store = Store::Open(path);
        // 400 values of 100 bytes make at least 40000 bytes, enough that the fourth 4096-byte
        // page, which some cases overwrite, exists.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), offset + count);
    // Replaces as many bytes as it removes, so the file keeps its size and only its contents are
    // wrong.
    bytes.replace(offset, count, RandomBytes(count, 9));
    WriteBytes(path, bytes);
}

TEST(StoreTest, UnreadableFileIsSetAsideAndAFreshStoreTakesItsPlace) {
    // The offsets follow 4096-byte pages. Offset 100 with 3996 bytes destroys the first page after
    // its 100-byte header, and offset 4096 * 3 = 12288 destroys the fourth page while the header
    // stays valid, so looking at the header alone would not find it.
    const Damage damages[] = {
        {"random bytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192, 1)); }},
        {"a text file", [](const std::string& path) { WriteBytes(path, "coin=300\nmaxHP=500\n"); }},
        {"random bytes with a journal beside them",
         [](const std::string& path) {
             WriteBytes(path, RandomBytes(4096, 2));
             WriteBytes(path + "-wal", RandomBytes(4096, 3));
         }},
        {"header kept, schema page destroyed", [](const std::string& path) { DamagedStore(path, 100, 3996); }},
        {"one data page destroyed", [](const std::string& path) { DamagedStore(path, 4096 * 3, 4096); }},
        // Header bytes 18 and 19 say "rollback journal": opening must not switch the file to the
        // write-ahead journal (which rewrites them) before its check has passed.
        {"a rollback-journal file with one data page destroyed",
         [](const std::string& path) {
             DamagedStore(path, 4096 * 3, 4096);
             std::string bytes = ReadBytes(path);
             bytes[18] = bytes[19] = 1;
             WriteBytes(path, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const std::string path = dir.File("settings.db");
        damage.apply(path);
        // Read before Open, so the comparison below can show that the file set aside was not
        // altered on the way.
        const std::string original = ReadBytes(path);
        const bool hadJournal = fs::exists(path + "-wal");
        const std::string journal = hadJournal ? ReadBytes(path + "-wal") : std::string();

        LogCapture log;
        auto store = Store::Open(path);
        EXPECT_EQ(store->path(), path);
        const auto aside = FilesBeside(path, ".corrupt-");
        // The journal files may have been moved under the same prefix, so the main file is the one
        // without their endings.
        const auto main = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
            return !p.string().ends_with("-wal") && !p.string().ends_with("-shm");
        });
        ASSERT_NE(main, aside.end());
        const fs::path moved = *main;
        EXPECT_EQ(ReadBytes(moved), original);
        if (hadJournal) {
            EXPECT_EQ(ReadBytes(moved.string() + "-wal"), journal);
            // The fresh store must not pick up the old journal. A journal that does not exist
            // reads as empty and passes as well.
            EXPECT_NE(ReadBytes(path + "-wal"), journal);
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        // The trailing space matters: the new name begins with the old path, so without the space
        // a message naming only the moved file would match.
        EXPECT_TRUE(log.Contains(path + " ")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(moved.string())) << log.Lines()[0].text;

        EXPECT_EQ(store->GetInt("coin", 500), 500);
        // A key that the damaged stores had contained: nothing is salvaged into the new one.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("coin", 12);
        // Closed first so that the next Open gets the file, proving that the replacement is a
        // lasting store.
        store.reset();
        EXPECT_EQ(Store::Open(path)->GetInt("coin"), 12);
    }
}

// Every name under `folder`, so a test can tell nothing was created, moved or removed.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
    // Directory iteration has no fixed order, so two listings can be compared only after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

// Opens a path that cannot be used and expects a working store in memory, a single error naming
// the path, and an unchanged folder. That store still takes writes, so a caller can carry on, but
// its values are lost when it closes.
void ExpectMemoryFallback(const std::string& path, const fs::path& folder) {
    const std::vector<std::string> before = Listing(folder);
    LogCapture log;
    auto store = Store::Open(path);
    EXPECT_EQ(store->path(), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(path)) << log.Lines()[0].text;
    EXPECT_EQ(store->GetInt("coin", 5), 5);
    store->SetInt("coin", 6);
    EXPECT_EQ(store->GetInt("coin"), 6);
    // Destroyed before the second listing, so files left behind on closing would be found too.
    store.reset();
    EXPECT_EQ(Listing(folder), before);
}

TEST(StoreTest, UnreachableFileFallsBackToAStoreInMemory) {
    TempDir dir;
    // Sets up two of the obstacles: a plain file where a parent folder is needed, and a folder
    // where the store file should be. The third path has parent folders that do not exist, and
    // Open must not create them.
    WriteBytes(dir.path() / "plain file", "not a folder");
    fs::create_directory(dir.path() / "folder.db");
    for (const char* name : {"missing/deeper/settings.db", "plain file/settings.db", "folder.db"}) {
        SCOPED_TRACE(name);
        ExpectMemoryFallback(dir.File(name), dir.path());
    }
    ExpectMemoryFallback("", dir.path());
}

TEST(StoreTest, ReadOnlyFileOrFolderKeepsItsStoreFileAndFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    for (const bool folderReadOnly : {true, false}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        TempDir dir;
        const std::string path = dir.File("settings.db");
        // The unnamed store is destroyed at the end of the statement, which releases the file
        // before its permissions change.
        Store::Open(path)->SetInt("coin", 77);
        const std::string saved = ReadBytes(path);
        // Both cases must fail in the same way: a file that can be written is no use in a folder
        // where its journal cannot be created.
        const fs::path locked = folderReadOnly ? dir.path() : fs::path(path);
        const fs::perms writable = fs::status(locked).permissions();
        fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        ExpectMemoryFallback(path, dir.path());
        // Restored before the last check, since Open needs write access to find the 77 again.
        fs::permissions(locked, writable);
        EXPECT_EQ(ReadBytes(path), saved);
        EXPECT_EQ(Store::Open(path)->GetInt("coin"), 77);
    }
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because the setenv or unsetenv call that follows may invalidate
        // the returned pointer.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the old value twice, possibly over a newer one.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreTest, DefaultPathPrefersOverrideThenXdgThenHomeAndCreatesTheFolder) {
    TempDir dir;
    const std::string base = dir.path().string();
    struct Case {
        const char* name;
        std::string dataDir;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and leads to the folder under HOME. A
    // given data folder is used directly, without the "gyre" folder that the other paths add.
    const Case cases[] = {
        {"data folder given", base + "/data", base + "/xdg", base + "/data/settings.db"},
        {"XDG_DATA_HOME", "", base + "/xdg", base + "/xdg/gyre/settings.db"},
        {"no XDG_DATA_HOME", "", std::nullopt, base + "/home/.local/share/gyre/settings.db"},
        {"empty XDG_DATA_HOME", "", "", base + "/home/.local/share/gyre/settings.db"},
        {"relative XDG_DATA_HOME", "", "relative/xdg", base + "/home/.local/share/gyre/settings.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every case, so a fallback to HOME stays inside the temporary folder and does not
        // touch the user's own.
        const ScopedEnv home("HOME", base + "/home");
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Store::DefaultPath(c.dataDir), c.expected);
        EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path()));
    }
    // The ignored relative path must not have been created in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

}  // namespace
}  // namespace platform
