// The row class and the model class of every table, generated from TableDefinitions.h.
//
// For a table FileName with fields F1..Fn keyed by K:
//   class FileName : LocalBean         one row; each field is a read-only accessor Fi() of its
//                                      stored type; ReadImpl reads them in stored order;
//                                      Values() gives them as TableValues for generic code.
//   class FileNameModel : LocalModel   the loaded table; Filename() is "FileName", the key of
//                                      a row is its K(); the file is read on construction
//                                      (or given bytes are, for the tool and the fuzz target).
// So LevelUpModel_LevelUp has Lv(), LvExpectedReward(), LvRewardTimes(), LvExperience(), and
// LevelUpModel_LevelUpModel reads "ExcelData/LevelUpModel_LevelUp".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tables/LocalBean.h"
#include "game/tables/LocalModel.h"
#include "game/tables/TableDefinitions.h"
#include "game/tables/TableSchema.h"

namespace TableTool {

// clang-format off
#define TABLETOOL_TYPE_Int std::int32_t
#define TABLETOOL_TYPE_Float float
#define TABLETOOL_READ_Int readInt
#define TABLETOOL_READ_Float readFloat

#define TABLETOOL_ROW_ACCESSOR(kind, name) \
  TABLETOOL_TYPE_##kind name() const { return name##_; }
#define TABLETOOL_ROW_STORAGE(kind, name) TABLETOOL_TYPE_##kind name##_ = 0;
#define TABLETOOL_ROW_READ(kind, name) name##_ = TABLETOOL_READ_##kind();
#define TABLETOOL_ROW_VALUE(kind, name) values.emplace_back(name##_);

#define TABLETOOL_DECLARE_ROW(Name, Key)                               \
  class Name final : public LocalBean {                                \
   public:                                                             \
    TABLETOOL_FIELDS_##Name(TABLETOOL_ROW_ACCESSOR)                    \
    std::vector<TableValue> Values() const {                           \
      std::vector<TableValue> values;                                  \
      TABLETOOL_FIELDS_##Name(TABLETOOL_ROW_VALUE)                     \
      return values;                                                   \
    }                                                                  \
                                                                       \
   protected:                                                          \
    bool ReadImpl() override {                                         \
      TABLETOOL_FIELDS_##Name(TABLETOOL_ROW_READ)                      \
      return true;                                                     \
    }                                                                  \
                                                                       \
   private:                                                            \
    TABLETOOL_FIELDS_##Name(TABLETOOL_ROW_STORAGE)                     \
  };

#define TABLETOOL_DECLARE_MODEL(Name, Key)                                           \
  class Name##Model final : public LocalModel<Name, std::int32_t> {                  \
   public:                                                                           \
    Name##Model() { Load(); }                                                        \
    explicit Name##Model(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {   \
      LoadFrom(std::move(bytes));                                                    \
    }                                                                                \
    std::string Filename() const override { return #Name; }                          \
    std::int32_t GetBeanKey(const Name& bean) const override { return bean.Key(); }  \
  };

TABLETOOL_ALL_TABLES(TABLETOOL_DECLARE_ROW)
TABLETOOL_ALL_TABLES(TABLETOOL_DECLARE_MODEL)

#undef TABLETOOL_DECLARE_MODEL
#undef TABLETOOL_DECLARE_ROW
#undef TABLETOOL_ROW_VALUE
#undef TABLETOOL_ROW_READ
#undef TABLETOOL_ROW_STORAGE
#undef TABLETOOL_ROW_ACCESSOR
#undef TABLETOOL_READ_Float
#undef TABLETOOL_READ_Int
#undef TABLETOOL_TYPE_Float
#undef TABLETOOL_TYPE_Int
// clang-format on

}  // namespace TableTool
