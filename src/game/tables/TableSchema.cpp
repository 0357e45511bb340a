// The schema list, generated from the same table list as the row classes.
#include "game/tables/TableSchema.h"

#include "game/tables/TableClasses.h"

namespace TableTool {
namespace {

// Each table's model is a different type, so the template is instantiated once per table and its
// address fits the one plain function pointer type that all schema entries share.
template <class Model>
std::vector<std::vector<TableValue>> ReadRows(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  Model model(std::move(bytes));
  std::vector<std::vector<TableValue>> rows;
  rows.reserve(model.GetAllBeans().size());
  for (const auto& bean : model.GetAllBeans()) rows.push_back(bean->Values());
  return rows;
}

template <std::size_t N>
constexpr std::size_t IndexOf(const TableField (&fields)[N], std::string_view name) {
  // A linear search is enough, since it runs only while kSchemas is built at compile time. For the
  // key Lv of CarModel_Car it stops at index 0.
  for (std::size_t i = 0; i < N; ++i) {
    if (fields[i].name == name) return i;
  }
  throw "the key field is not one of the table's fields";  // fails the constant evaluation
}

// clang-format off
#define TABLETOOL_SCHEMA_FIELD(kind, name) TableField{#name, FieldKind::kind},
// Gives each table a named array of its own, because the span in its schema entry only points at
// the fields and needs storage that outlives it.
#define TABLETOOL_SCHEMA_FIELDS(Name, Key) \
  constexpr TableField k##Name##Fields[] = {TABLETOOL_FIELDS_##Name(TABLETOOL_SCHEMA_FIELD)};
#define TABLETOOL_SCHEMA_LOADED(Name, Key) \
  TableSchema{#Name, k##Name##Fields, IndexOf(k##Name##Fields, #Key), true, &ReadRows<Name##Model>},
#define TABLETOOL_SCHEMA_DATASET(Name, Key) \
  TableSchema{#Name, k##Name##Fields, IndexOf(k##Name##Fields, #Key), false, &ReadRows<Name##Model>},

// The field arrays must be expanded before kSchemas, whose entries refer to them by name.
TABLETOOL_ALL_TABLES(TABLETOOL_SCHEMA_FIELDS)

constexpr TableSchema kSchemas[] = {
  TABLETOOL_LOADED_TABLES(TABLETOOL_SCHEMA_LOADED)
  TABLETOOL_DATASET_TABLES(TABLETOOL_SCHEMA_DATASET)
};
// clang-format on

}  // namespace

std::span<const TableSchema> TableSchema::All() {
  return kSchemas;
}

const TableSchema* TableSchema::Find(std::string_view name) {
  for (const auto& schema : kSchemas) {
    if (schema.name == name) return &schema;
  }
  return nullptr;
}

}  // namespace TableTool
