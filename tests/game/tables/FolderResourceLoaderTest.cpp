// The data folder behind the table files: bytes of files inside it, nothing for missing files
// or paths that would leave it, and other kinds handed to the fallback.
#include "engine/core/FolderResourceLoader.h"

#include <gtest/gtest.h>

#include "game/tables/TableTestSupport.h"

namespace {

using engine::FolderResourceLoader;
using engine::TextAsset;

// A resource kind other than TextAsset, for requests that the folder cannot answer from its files.
class OtherAsset : public engine::Resource {};

class FolderResourceLoaderTest : public tabletest::TableFixture {
 protected:
  // The loaders get "data" as their folder, and "secret" lies beside it. Since that file exists, a
  // null result for "../secret" means a refusal, not a missing file. The length 4 is needed
  // because a string built from the bare literal would end at its first zero byte.
  FolderResourceLoaderTest() {
    dir.Write("data/ExcelData/LevelUpModel_LevelUp", std::string("\0\0\0\0", 4));
    dir.Write("secret", "outside");
  }
  // Null can mean that Load found nothing or that it returned another kind, as the cast gives null
  // for both.
  std::shared_ptr<TextAsset> Text(FolderResourceLoader& l, const std::string& path) {
    return std::dynamic_pointer_cast<TextAsset>(l.Load(path, typeid(TextAsset)));
  }
  tabletest::TempDir dir;
};

TEST_F(FolderResourceLoaderTest, ReadsTheBytesOfAFileInsideTheFolder) {
  FolderResourceLoader folder(dir.path() / "data");
  auto asset = Text(folder, "ExcelData/LevelUpModel_LevelUp");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->bytes, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(Text(folder, "ExcelData/Missing"), nullptr);
  EXPECT_EQ(Text(folder, "ExcelData"), nullptr);  // a folder is no file
}

TEST_F(FolderResourceLoaderTest, PathsThatLeaveTheFolderAreRefused) {
  FolderResourceLoader folder(dir.path() / "data");
  const std::string absolute = (dir.path() / "secret").string();
  // The paths step up directly, step up after a valid part, use a backslash, start at a root or a
  // drive, or are empty.
  for (const std::string& path :
       {std::string("../secret"), std::string("ExcelData/../../secret"), std::string("..\\secret"),
        absolute, std::string("C:/secret"), std::string("")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Text(folder, path), nullptr);
  }
  EXPECT_TRUE(FolderResourceLoader::IsInsideFolder("ExcelData/./LevelUpModel_LevelUp"));
  EXPECT_TRUE(FolderResourceLoader::IsInsideFolder("a..b/c"));  // only a whole ".." part leaves
  // Six refused paths, one warning apiece; the two accepted checks above add none.
  EXPECT_EQ(tabletest::LogLines(engine::LogKind::Warning).size(), 6u);
}

TEST_F(FolderResourceLoaderTest, OtherKindsGoToTheFallback) {
  tabletest::FakeLoader templates;
  auto other = std::make_shared<OtherAsset>();
  templates.resources["Templates/Coin"] = other;
  FolderResourceLoader withFallback(dir.path() / "data", &templates);
  EXPECT_EQ(withFallback.Load("Templates/Coin", typeid(OtherAsset)), other);
  EXPECT_EQ(Text(withFallback, "Templates/Coin"), nullptr);  // bytes come from files only
  // One entry, although two loads were made: the text request was not passed on, even though the
  // fallback holds an asset under that very path.
  EXPECT_EQ(templates.asked, std::vector<std::string>{"Templates/Coin"});

  FolderResourceLoader alone(dir.path() / "data");
  // Without a fallback, a kind that is not text gives null instead of an error.
  EXPECT_EQ(alone.Load("Templates/Coin", typeid(OtherAsset)), nullptr);
}

}  // namespace
