// libFuzzer target for the table reader: any bytes, read as any of the twenty tables through
// the game's own model, or as a row of arbitrary field kinds through every reader. The reader
// must never crash, hang or read out of bounds; a failure must be the reader's own exception,
// caught and logged. Alongside, two properties are checked:
//   - the text readers give valid UTF-8, and give valid input back unchanged;
//   - rows the game read, written out as CSV by the table tool and built again, read back as
//     exactly the same rows (when the tool accepts them).
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/tables/LocalBean.h"
#include "game/tables/TableSchema.h"
#include "tablecsv/TableCsv.h"

namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// An oracle written apart from the game's decoder: walks code points and checks their ranges.
bool IsValidUtf8(std::span<const std::uint8_t> s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::uint8_t b = s[i];
    std::size_t n = 0;  // continuation bytes
    if (b < 0x80) {
      n = 0;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3;
    } else {
      return false;
    }
    if (s.size() - i <= n) return false;
    std::uint32_t cp = n == 0 ? b : b & (0x7Fu >> (n + 1));
    for (std::size_t k = 1; k <= n; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (s[i + k] & 0x3Fu);
    }
    const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// A row whose field kinds come from the input.
class ProgramBean : public TableTool::LocalBean {
 public:
  std::span<const std::uint8_t> program;

 protected:
  bool ReadImpl() override {
    for (std::uint8_t op : program) {
      switch (op % 9) {
        case 0:
          readShort();
          break;
        case 1:
          readBool();
          break;
        case 2:
          readInt();
          break;
        case 3:
          readLong();
          break;
        case 4:
          readFloat();
          break;
        case 5:
          readDouble();
          break;
        case 6:
          readDate();
          break;
        default: {
          const std::int32_t start = position;
          const std::string text = op % 9 == 7 ? readLocalString() : readCommonString();
          const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
          Check(IsValidUtf8({p, text.size()}), "decoded text is valid UTF-8");
          const std::span<const std::uint8_t> stored(
              raws->data() + start + 2, static_cast<std::size_t>(position - start - 2));
          if (IsValidUtf8(stored)) {
            Check(text == std::string(stored.begin(), stored.end()), "valid text read unchanged");
          }
        }
      }
    }
    return program.size() % 7 != 6;  // now and then a row declines, as a row class may
  }
};

void FuzzRows(const Bytes& bytes, std::span<const std::uint8_t> program) {
  std::int32_t position = 0;
  for (int row = 0; row < 64 && position >= 0; ++row) {
    ProgramBean bean;
    bean.program = program;
    try {
      position = bean.readFromBytes(bytes, position);
    } catch (const std::exception&) {
      return;  // the model catches these; a short or damaged file ends the table
    }
  }
}

void FuzzTable(const TableTool::TableSchema& schema, const Bytes& bytes) {
  const auto rows = schema.readRows(bytes);
  for (const auto& row : rows) Check(row.size() == schema.fields.size(), "complete rows only");

  const std::string csv = TableTool::TableCsv::Format(schema, rows);
  const auto built = TableTool::TableCsv::Compile(schema, csv, "fuzz.csv");
  if (!built.ok()) return;  // gaps, repeats, keys below 1, non-finite floats: refused
  const auto again =
      schema.readRows(std::make_shared<const std::vector<std::uint8_t>>(built.bytes));
  Check(again.size() == rows.size(), "rebuilt table has the same rows");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t f = 0; f < rows[r].size(); ++f) {
      const auto& a = rows[r][f];
      const auto& b = again[r][f];
      Check(a.index() == b.index(), "same field kinds");
      if (const auto* i = std::get_if<std::int32_t>(&a)) {
        Check(*i == std::get<std::int32_t>(b), "same ints");
      } else {
        Check(std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
                  std::bit_cast<std::uint32_t>(std::get<float>(b)),
              "same float bits");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t mode = data[0];
  if (mode < 0xC0) {
    const auto schemas = TableTool::TableSchema::All();
    FuzzTable(schemas[mode % schemas.size()],
              std::make_shared<const std::vector<std::uint8_t>>(data + 1, data + size));
  } else {
    const std::size_t n = std::min<std::size_t>(data[1] % 17, size - 2);
    FuzzRows(std::make_shared<const std::vector<std::uint8_t>>(data + 2 + n, data + size),
             {data + 2, n});
  }
  engine::Debug::Clear();
  return 0;
}
