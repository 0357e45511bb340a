// Helpers of the table tests: a resource loader that serves byte arrays held in memory, a
// builder for big-endian table bytes, a scratch folder, and the log lines of one kind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/ResourcesManager.h"

namespace tabletest {

// Serves the resources put into it; a resource is found only when it is of the kind asked for,
// like a real loader. Remembers every request.
class FakeLoader : public engine::ResourceLoader {
 public:
  std::shared_ptr<engine::TextAsset> SetBytes(const std::string& path,
                                              std::vector<std::uint8_t> bytes) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->bytes = std::move(bytes);
    resources[path] = asset;
    return asset;
  }
  std::shared_ptr<engine::Resource> Load(const std::string& path, std::type_index kind) override {
    asked.push_back(path);
    auto it = resources.find(path);
    if (it == resources.end() || std::type_index(typeid(*it->second)) != kind) return nullptr;
    return it->second;
  }
  int AskedFor(const std::string& path) const {
    int n = 0;
    for (const auto& p : asked) n += p == path;
    return n;
  }

  std::map<std::string, std::shared_ptr<engine::Resource>> resources;
  std::vector<std::string> asked;
};

// Big-endian bytes as the table files hold them.
struct Bytes {
  std::vector<std::uint8_t> v;
  Bytes& raw(std::initializer_list<std::uint8_t> b) {
    v.insert(v.end(), b);
    return *this;
  }
  Bytes& be(std::uint64_t value, int n) {
    for (int shift = (n - 1) * 8; shift >= 0; shift -= 8) {
      v.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return *this;
  }
  Bytes& i16(std::int16_t x) { return be(static_cast<std::uint16_t>(x), 2); }
  Bytes& i32(std::int32_t x) { return be(static_cast<std::uint32_t>(x), 4); }
  Bytes& f32(float x) { return be(std::bit_cast<std::uint32_t>(x), 4); }
  Bytes& text(const std::string& s) {
    i16(static_cast<std::int16_t>(s.size() + 2));
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  operator std::vector<std::uint8_t>() const { return v; }
};

// A level-up table file: the row count, then rows of (Lv, reward, video reward, experience).
inline std::vector<std::uint8_t> LevelUpFile(const std::vector<std::vector<std::int32_t>>& rows) {
  Bytes b;
  b.i32(static_cast<std::int32_t>(rows.size()));
  for (const auto& r : rows) {
    b.i16(18);
    for (auto x : r) b.i32(x);
  }
  return b;
}

// A table file of rows (int key, then floats), the shape of most tables.
inline std::vector<std::uint8_t> KeyFloatsFile(const std::vector<std::vector<float>>& rows) {
  Bytes b;
  b.i32(static_cast<std::int32_t>(rows.size()));
  for (const auto& r : rows) {
    b.i16(static_cast<std::int16_t>(2 + 4 * r.size()));
    b.i32(static_cast<std::int32_t>(r[0]));
    for (std::size_t i = 1; i < r.size(); ++i) b.f32(r[i]);
  }
  return b;
}

inline std::vector<std::string> LogLines(engine::LogKind kind) {
  std::vector<std::string> lines;
  for (const auto& e : engine::Debug::Entries()) {
    if (e.kind == kind) lines.push_back(e.text);
  }
  return lines;
}

// Fresh statics, an empty log and the fake loader behind the resource cache.
class TableFixture : public ::testing::Test {
 protected:
  TableFixture() {
    engine::StaticRegistry::ResetAll();
    engine::Debug::Clear();
    ResourcesManager::SetLoader(&loader);
  }
  ~TableFixture() override { engine::StaticRegistry::ResetAll(); }
  FakeLoader loader;
};

// A scratch folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tycoon-tables-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data folder the build wrote (<build>/data, given to the tests as TYCOON_DATA_DIR): the
// table files under ExcelData/ and a copy of their CSV sources under tables/.
inline std::filesystem::path ShippedDataDir() {
  const char* dir = std::getenv("TYCOON_DATA_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

}  // namespace tabletest
