#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>

#include "platform/pictures/pictures.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry.h"

namespace {

using namespace test;
using namespace testing;
namespace fs = std::filesystem;

// Every regular file below the folder, by its path there, with its bytes; a link to a folder is not followed.
using FileContents = std::map<std::string, Bytes>;
FileContents contentsOf(const fs::path& folder) {
  FileContents contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !entry.is_symlink()) contents[fs::relative(entry, folder)] = readBytes(entry);
  }
  return contents;
}

// `count` sample files of that size as an export writes them, the first quarter negative, each of its own noise.
void writeSamples(const fs::path& folder, size_t count, Gdiplus::Size size, uint32_t seed = 1) {
  for (size_t index = 0; index < count; ++index) {
    const Gdiplus::Bitmap picture = ClutteredScene(size, {}, seed + static_cast<uint32_t>(index)).picture();
    const char* label = index < count / 4 ? "0" : "1";
    writeBytes(folder / label / ("sample-" + std::to_string(index) + ".tif"),
               *platform::encodePicture(picture, platform::kTiffMimeType));
  }
}

std::vector<std::string> namesOf(const FileContents& contents) {
  std::vector<std::string> names;
  for (const auto& file : contents) names.push_back(file.first);
  return names;
}

// Detectors taught on scenes with 64 x 64 patches, 65537 and on, and no detector current: once the store is full,
// selecting 0 finds no room for a new one and stays. Its export writes every detector into a sub-folder named by its
// id.
void teachWithoutACurrentDetector(PluginDriver& host, uint32_t detectors = 1) {
  for (uint32_t index = 1; index <= detectors; ++index) {
    ASSERT_EQ(host.teach(wheelScene(index), std::to_string(index << 16 | 1).c_str()), 0);
  }
  for (uint32_t id = 1; id <= 63; ++id) host.set("condense", std::to_string(id));
  host.set("condense", "0");
  for (uint32_t id = 1; id <= 63; ++id) host.set("deleteTab", std::to_string(id));
}

// An export of 65537 elsewhere, and a link to it as the folder "65537" of `lib`.
void linkDetectorsFolder(const fs::path& lib, const fs::path& elsewhere) {
  writeSamples(elsewhere, 14, {64, 32});
  fs::create_directories(lib);
  fs::create_directory_symlink(elsewhere, lib / "65537");
}

// What an export may remove: the files "sample-N.tif" in the folders "0" and "1" that it writes, and nothing through a
// link. The folder "elsewhere" stands for a place outside the export that a link there points at.
TEST(SampleFolders, AnExportRemovesOnlyTheSampleFilesOfTheFoldersThatItWrites) {
  const struct {
    const char* name;
    std::function<void(const fs::path& lib, const fs::path& elsewhere)> prepare;
    bool allDetectors;
    int status;
    std::vector<std::string> removed;  // of the files prepared in "lib"
  } cases[] = {
      {"exports of other detectors in numbered folders",
       [](const fs::path& lib, const fs::path&) {
         writeSamples(lib / "65537", 14, {64, 32});
         writeSamples(lib / "131073", 3, {48, 48});
       },
       false,
       0,
       {}},
      // "1" is a label folder, and a numbered one too.
      {"exports of earlier runs in numbered folders",
       [](const fs::path& lib, const fs::path&) {
         writeSamples(lib / "1", 14, {64, 32});
         writeSamples(lib / "2", 14, {64, 32}, 20);
       },
       false,
       0,
       {}},
      {"a numbered folder that is a link", linkDetectorsFolder, false, 0, {}},
      {"a label folder that is a link",
       [](const fs::path& lib, const fs::path& elsewhere) {
         writeSamples(elsewhere, 14, {64, 32});
         writeSamples(lib, 4, {64, 32});
         fs::remove_all(lib / "1");
         fs::create_directory_symlink(elsewhere / "1", lib / "1");
       },
       false,
       -1,
       {}},
      {"its own earlier samples, and beside them an export of one detector and one of a detector that is gone",
       [](const fs::path& lib, const fs::path&) {
         writeSamples(lib, 14, {64, 32});
         writeSamples(lib / "9", 14, {64, 32});
         writeText(lib / "65537/1/sample-300.tif", "earlier");
         writeText(lib / "65537/1/sample-300.txt", "mine");
       },
       true,
       0,
       {"65537/1/sample-300.tif"}},
      {"a detector's folder that is a link", linkDetectorsFolder, true, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder root;
    const fs::path lib = root / "lib";
    const fs::path elsewhere = root / "elsewhere";
    c.prepare(lib, elsewhere);
    fs::create_directories(elsewhere);
    FileContents kept = contentsOf(lib);
    for (const std::string& name : c.removed) ASSERT_EQ(kept.erase(name), 1U) << name;
    const FileContents behindLinks = contentsOf(elsewhere);

    PluginDriver host;
    if (c.allDetectors) {
      ASSERT_NO_FATAL_FAILURE(teachWithoutACurrentDetector(host));
    } else {
      ASSERT_EQ(host.teach(wheelScene(1)), 0);
    }
    EXPECT_EQ(host.set("export", lib), c.status);

    FileContents after = contentsOf(lib);
    for (const std::string& name : c.removed) EXPECT_FALSE(after.contains(name)) << name;
    std::erase_if(after, [&](const auto& file) { return !kept.contains(file.first); });
    EXPECT_THAT(namesOf(after), ElementsAreArray(namesOf(kept)));
    EXPECT_TRUE(after == kept);
    EXPECT_TRUE(contentsOf(elsewhere) == behindLinks);
  }
}

// An export of all detectors is whole or nothing: when one detector cannot save, no file of any detector has changed
// and none of the new ones stays.
TEST(SampleFolders, AnExportOfAllDetectorsChangesNoFileWhenOneOfThemFails) {
  const struct {
    const char* name;
    std::function<void(PluginDriver& host, const fs::path& lib, const fs::path& elsewhere)> prepare;
    const char* readOnly;  // a folder of "lib" that takes no new file during the export
  } cases[] = {
      {"the later detector cannot write into its folder", nullptr, "131073/1"},
      {"the first detector cannot write into its folder", nullptr, "65537/1"},
      {"a detector's label folder cannot be made",
       [](PluginDriver&, const fs::path& lib, const fs::path&) {
         fs::remove_all(lib / "131073/0");
         writeText(lib / "131073/0", "mine");
       },
       nullptr},
      {"the name of a sample is taken by a folder",
       [](PluginDriver&, const fs::path& lib, const fs::path&) {
         fs::remove(lib / "131073/0/sample-0.tif");
         for (const char* label : {"0", "1"}) fs::create_directory(lib / "131073" / label / "sample-0.tif");
       },
       nullptr},
      {"a detector's folder is a link",
       [](PluginDriver&, const fs::path& lib, const fs::path& elsewhere) {
         fs::rename(lib / "131073", elsewhere / "131073");
         fs::create_directory_symlink(elsewhere / "131073", lib / "131073");
       },
       nullptr},
      {"a detector without samples over an earlier export",
       [](PluginDriver& host, const fs::path& lib, const fs::path&) {
         writeSamples(lib / "196609", 4, {64, 64}, 300);
         // A new name for an id of a class that another name has moves it into a class of its own, with a detector.
         ASSERT_EQ(host.set("nameList", "65537=A|131073=B|65539=C"), 0);
         ASSERT_EQ(host.get("nameList"), "65537=A|131073=B|196609=C");
       },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder root;
    const fs::path lib = root / "lib";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    writeSamples(lib / "65537", 8, {64, 64}, 100);
    writeSamples(lib / "131073", 8, {64, 64}, 200);
    PluginDriver host;
    ASSERT_NO_FATAL_FAILURE(teachWithoutACurrentDetector(host, 2));
    if (c.prepare) {
      ASSERT_NO_FATAL_FAILURE(c.prepare(host, lib, elsewhere));
    }
    const FileContents before = contentsOf(lib);
    const FileContents behindLinks = contentsOf(elsewhere);

    {
      std::optional<ReadOnlyFolder> readOnly;
      if (c.readOnly) readOnly.emplace(lib / c.readOnly);
      EXPECT_EQ(host.set("export", lib), -1);
    }
    const FileContents after = contentsOf(lib);
    EXPECT_THAT(namesOf(after), ElementsAreArray(namesOf(before)));
    EXPECT_TRUE(after == before);
    EXPECT_TRUE(contentsOf(elsewhere) == behindLinks);
  }
}

// What the plug-in log holds once an object has done that work and is gone.
std::string pluginLogOf(const std::function<void(PluginDriver& host)>& work) {
  const TempPluginLog log;
  {
    PluginDriver host;
    work(host);
  }
  return log.text();
}

// An export answers 0 only when every detector that it writes has saved, and the plug-in log tells why one failed. With
// several names given to one id, the detectors that the other names make fill the store without a current one.
TEST(SampleFolders, AFailedExportAnswersAndLogsWhy) {
  const struct {
    const char* name;
    std::function<void(PluginDriver& host, const fs::path& folder)> prepare;
    const char* reason;
  } cases[] = {
      {"all detectors, one without samples over an earlier export",
       [](PluginDriver& host, const fs::path& folder) {
         writeSamples(folder / "131073", 4, {64, 32});
         ASSERT_EQ(host.set("nameList", "65537=A|65537=B|65537=C"), 0);
       },
       "131073: no samples to replace those in /tmp/.*/all/131073\n"},
      {"all detectors, one of them into a link",
       [](PluginDriver& host, const fs::path& folder) {
         fs::create_directories(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere", folder / "196609");
         ASSERT_EQ(host.set("nameList", "65537=A|65537=B|65537=C"), 0);
       },
       "196609: /tmp/.*/all/196609 is a symbolic link\n"},
      {"one detector without samples over an earlier export",
       [](PluginDriver& host, const fs::path& folder) {
         writeSamples(folder, 4, {64, 32});
         host.set("tabpage", "65537");
       },
       "no samples to replace those in /tmp/.*/all\n"},
      {"one detector, a label folder that is a link",
       [](PluginDriver& host, const fs::path& folder) {
         fs::create_directories(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere", folder / "1");
         ASSERT_EQ(host.teach(wheelScene(1)), 0);
       },
       "/tmp/.*/all/1 is a symbolic link\n"},
      {"one detector, a label folder that cannot be made",
       [](PluginDriver& host, const fs::path& folder) {
         writeText(folder / "0", "mine");
         ASSERT_EQ(host.teach(wheelScene(1)), 0);
       },
       "cannot make the folder /tmp/.*/all/0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder root;
    const fs::path folder = root / "all";
    fs::create_directories(folder);
    const std::string log = pluginLogOf([&](PluginDriver& host) {
      ASSERT_NO_FATAL_FAILURE(c.prepare(host, folder));
      EXPECT_EQ(host.set("export", folder), -1);
    });
    EXPECT_THAT(log, ContainsRegex(std::string("export /tmp/.*/all: ") + c.reason));
  }
}

size_t filesIn(const fs::path& folder) {
  std::error_code missing;
  return std::distance(fs::directory_iterator(folder, missing), {});
}

size_t countSamples(PluginDriver& host) {
  const TempFolder folder;
  EXPECT_EQ(host.set("export", folder.path()), 0);
  return filesIn(folder / "0") + filesIn(folder / "1");
}

void writePicture(const fs::path& file, Gdiplus::Size size) {
  writeBytes(file, *platform::encodePicture(ClutteredScene(size, {}, 99).picture(), platform::kTiffMimeType));
}

// Of the layouts in a folder an import takes one: an export of one detector in "0" and "1", else one of all detectors
// in numbered sub-folders, else the operator's own pictures in "0" and "1". Within it the size that most files share
// decides. The log names what was passed over.
TEST(SampleFolders, AnImportTakesOneExportAndTheSizeThatMostOfItsFilesShare) {
  const struct {
    const char* name;
    std::function<void(const fs::path& lib)> prepare;
    size_t samples;
    const char* log;  // after "import LIB: "; nothing when no line is expected
  } cases[] = {
      {"numbered exports of two sizes, the larger one sorting last",
       [](const fs::path& lib) {
         writeSamples(lib / "131073", 3, {48, 48});
         writeSamples(lib / "65537", 14, {64, 32});
       },
       14, "took 14 sample files and left out 3: 3 of another size than 64 x 32; passed over 131073/\n"},
      {"a stray picture of another size sorting first",
       [](const fs::path& lib) {
         writeSamples(lib, 16, {64, 32});
         writePicture(lib / "0/big.tif", {128, 64});
       },
       16, "took 16 sample files and left out 1: 1 of another size than 64 x 32\n"},
      {"a picture of the operator's own beside numbered exports",
       [](const fs::path& lib) {
         writePicture(lib / "1/mine.tif", {64, 32});
         writeSamples(lib / "65537", 14, {64, 32});
         writeSamples(lib / "131073", 14, {64, 32}, 20);
       },
       28, "took 28 sample files; passed over 0/ and 1/\n"},
      {"positives alone",
       [](const fs::path& lib) {
         writeSamples(lib, 4, {64, 32});
         fs::remove_all(lib / "0");
       },
       3, nullptr},
      {"an export of one detector over one of all detectors",
       [](const fs::path& lib) {
         writeSamples(lib, 14, {64, 32});
         writeSamples(lib / "65537", 3, {48, 48});
         writeSamples(lib / "131073", 10, {64, 32}, 20);
       },
       14, "took 14 sample files; passed over 131073/, 65537/\n"},
      {"an export of one detector over those of earlier runs",
       [](const fs::path& lib) {
         writeSamples(lib / "1", 14, {64, 32});
         writeSamples(lib / "2", 14, {64, 32}, 20);
         writeSamples(lib, 12, {64, 32}, 40);
       },
       12, "took 12 sample files; passed over 1/, 2/\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder root;
    const fs::path lib = root / "lib";
    c.prepare(lib);
    const std::string log = pluginLogOf([&](PluginDriver& host) {
      ASSERT_EQ(host.set("import", lib), 0);
      EXPECT_EQ(countSamples(host), c.samples);
    });
    if (c.log) {
      EXPECT_THAT(log, HasSubstr("import " + lib.string() + ": " + c.log));
    } else {
      EXPECT_THAT(log, Not(HasSubstr("\nimport ")));
    }
  }
}

// What an import of this process left out of a folder stays through an export into it: the export neither removes it
// as an earlier sample nor writes over it, and gives its own files the numbers that those leave free. An export into a
// folder that no import read replaces the samples of an earlier one, as ever.
TEST(SampleFolders, AnExportKeepsWhatAnImportLeftOut) {
  const auto sixteenAndOneLarger = [](const fs::path& root) {
    writeSamples(root / "lib", 16, {64, 32});
    writePicture(root / "lib/1/sample-16.tif", {128, 64});
  };
  const struct {
    const char* name;
    std::function<void(const fs::path& root)> prepare;
    const char* import;                // a folder of the root
    bool allDetectors;                 // exported by another object of the process, without a current detector
    std::vector<std::string> kept;     // files of "lib" that stay as they were
    std::vector<std::string> removed;  // and those that go
    const char* log;  // of an import of "lib" afterwards, after "import LIB: "; nothing when no line is expected
  } cases[] = {
      {"a picture of another size beside the samples",
       sixteenAndOneLarger,
       "lib",
       false,
       {"1/sample-16.tif"},
       {},
       "took 16 sample files and left out 1: 1 of another size than 64 x 32\n"},
      {"a picture of another size under a name that the export gives",
       [](const fs::path& root) {
         writeSamples(root / "lib", 17, {64, 32});
         writePicture(root / "lib/1/sample-5.tif", {128, 64});
       },
       "lib",
       false,
       {"1/sample-5.tif"},
       {},
       "took 16 sample files and left out 1: 1 of another size than 64 x 32\n"},
      {"a file that is no picture",
       [](const fs::path& root) {
         writeSamples(root / "lib", 16, {64, 32});
         writeText(root / "lib/0/sample-3.tif", "no picture");
         writeText(root / "lib/0/sample-16.tif", "no picture");
       },
       "lib",
       false,
       {"0/sample-3.tif", "0/sample-16.tif"},
       {},
       "took 15 sample files and left out 2: 2 not a readable picture\n"},
      {"imported through a link to the folder",
       [&](const fs::path& root) {
         sixteenAndOneLarger(root);
         fs::create_directory_symlink(root / "lib", root / "link");
       },
       "link",
       false,
       {"1/sample-16.tif"},
       {},
       "took 16 sample files and left out 1: 1 of another size than 64 x 32\n"},
      {"the export of all detectors that the import passed over",
       [](const fs::path& root) {
         writeSamples(root / "lib", 14, {64, 32});
         writeSamples(root / "lib/65537", 8, {64, 64}, 20);
       },
       "lib",
       true,
       {"65537/0/sample-0.tif", "65537/0/sample-1.tif", "65537/1/sample-2.tif", "65537/1/sample-7.tif"},
       {},
       "took 14 sample files; passed over 65537/\n"},
      {"imported from another folder",
       [&](const fs::path& root) {
         writeSamples(root / "lib", 20, {64, 32}, 50);
         sixteenAndOneLarger(root / "other");
         fs::rename(root / "other/lib", root / "other/samples");
       },
       "other/samples",
       false,
       {},
       {"1/sample-16.tif", "1/sample-17.tif", "1/sample-18.tif", "1/sample-19.tif"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder root;
    const fs::path lib = root / "lib";
    c.prepare(root.path());
    const FileContents before = contentsOf(lib);

    {
      PluginDriver host;
      ASSERT_EQ(host.set("import", root / c.import), 0);
      if (c.allDetectors) {
        PluginDriver other;
        ASSERT_NO_FATAL_FAILURE(teachWithoutACurrentDetector(other));
        EXPECT_EQ(other.set("export", lib), 0);
      } else {
        EXPECT_EQ(host.set("export", lib), 0);
      }
    }
    const FileContents after = contentsOf(lib);
    for (const std::string& name : c.kept) {
      ASSERT_TRUE(before.contains(name)) << name;
      EXPECT_TRUE(after.contains(name) && after.at(name) == before.at(name)) << name;
    }
    for (const std::string& name : c.removed) EXPECT_FALSE(after.contains(name)) << name;

    const std::string log = pluginLogOf([&](PluginDriver& host) { ASSERT_EQ(host.set("import", lib), 0); });
    if (c.log) {
      EXPECT_THAT(log, HasSubstr("import " + lib.string() + ": " + c.log));
    } else {
      EXPECT_THAT(log, Not(HasSubstr("\nimport ")));
    }
  }
}

}  // namespace
