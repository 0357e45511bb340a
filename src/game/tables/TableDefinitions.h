// The one list of the game's data set: every table's file name, its key field and its fields in
// stored order. The row and model classes (TableClasses.h), the schema list of the table tool
// (TableSchema.cpp) and nothing else are generated from it, so the game and the tool can never
// disagree about a layout. Field kinds are Int (readInt, 4 bytes) and Float (readFloat, 4 bytes).
//
// A table is added in three places here: its field list TABLETOOL_FIELDS_<FileName>(F), one
// F(Kind, Name) per field, and an entry T(FileName, KeyField) in one of the two table lists.
#pragma once

// clang-format off

// The seven tables the game loads (each has an accessor on LocalModelManager).
#define TABLETOOL_LOADED_TABLES(T)                \
  T(LevelUpModel_LevelUp, Lv)                     \
  T(LevelUpQueueModel_Queue, Lv)                  \
  T(LevelUpCapacityModel_Capacity, Lv)            \
  T(LevelUpTicketsModel_Tickets, Lv)              \
  T(LeevelOrnamentUpgrades_Ornament, Lv)          \
  T(LeevelStreetlampUpgrades_Decoration, Lv)      \
  T(LevelOfflineRewardModel_OfflineReward, Id)

// The thirteen tables that ship with the data set but that no game rule reads yet.
#define TABLETOOL_DATASET_TABLES(T)               \
  T(RazorsModel_Razors, Lv)                       \
  T(CarModel_Car, Lv)                             \
  T(LeevelBusUpgrades_Stands, Lv)                 \
  T(LeevelDecorationUpgrades_Decoration, Lv)      \
  T(LeevelSpectatorUpgrades_Spectator, Lv)        \
  T(LeevelVenueUpgrades_Stands, Lv)               \
  T(LevelUpCarModel_Car, Lv)                      \
  T(LevelUpCarSpeedModel_Speed, Lv)               \
  T(LevelUpCitySpeedModel_Speed, Lv)              \
  T(LevelUpGarbageModel_Garbage, Lv)              \
  T(LevelUpPriceModel_Price, Lv)                  \
  T(LevelUpSpeedModel_Speed, Lv)                  \
  T(LevelUpToolsModel_ToolPrice, Lv)

#define TABLETOOL_ALL_TABLES(T) TABLETOOL_LOADED_TABLES(T) TABLETOOL_DATASET_TABLES(T)

#define TABLETOOL_FIELDS_LevelUpModel_LevelUp(F) \
  F(Int, Lv) F(Int, LvExpectedReward) F(Int, LvRewardTimes) F(Int, LvExperience)
#define TABLETOOL_FIELDS_LevelUpQueueModel_Queue(F) \
  F(Int, Lv) F(Float, QueueCount) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpCapacityModel_Capacity(F) \
  F(Int, Lv) F(Float, Capacity) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpTicketsModel_Tickets(F) \
  F(Int, Lv) F(Float, BasePricex) F(Float, LvPice)
#define TABLETOOL_FIELDS_LeevelOrnamentUpgrades_Ornament(F) \
  F(Int, Lv) F(Float, LvPice) F(Float, LvPSIncome) F(Float, LvPSIncomePrice)
#define TABLETOOL_FIELDS_LeevelStreetlampUpgrades_Decoration(F) \
  F(Int, Lv) F(Float, LvPice) F(Float, LvPSIncome) F(Float, LvPSIncomePrice)
#define TABLETOOL_FIELDS_LevelOfflineRewardModel_OfflineReward(F) \
  F(Int, Id) F(Float, Timer) F(Float, OfflineBaseReward) F(Float, OfflineReward)

#define TABLETOOL_FIELDS_RazorsModel_Razors(F)                                          \
  F(Int, Lv) F(Float, RazorSpeed) F(Float, RazorRollSpeed) F(Float, GradeIncomePlus)    \
  F(Int, RazorOnePrice) F(Int, RazorTwoPrice) F(Int, RazorThreePrice) F(Int, RazorFourPrice)
#define TABLETOOL_FIELDS_CarModel_Car(F) \
  F(Int, Lv) F(Float, CarSpeed) F(Float, GradeIncomePlus)
#define TABLETOOL_FIELDS_LeevelBusUpgrades_Stands(F) \
  F(Int, Lv) F(Float, LvPice) F(Float, LvPSIncome) F(Float, LvPSIncomePrice)
#define TABLETOOL_FIELDS_LeevelDecorationUpgrades_Decoration(F) F(Int, Lv) F(Float, LvPice)
#define TABLETOOL_FIELDS_LeevelSpectatorUpgrades_Spectator(F) F(Int, Lv) F(Float, LvPice)
#define TABLETOOL_FIELDS_LeevelVenueUpgrades_Stands(F) F(Int, Lv) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpCarModel_Car(F) F(Int, Lv) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpCarSpeedModel_Speed(F) \
  F(Int, Lv) F(Float, CarSpeed) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpCitySpeedModel_Speed(F) \
  F(Int, Lv) F(Float, CitySpeed) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpGarbageModel_Garbage(F) \
  F(Int, Lv) F(Float, BasePricex) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpPriceModel_Price(F) \
  F(Int, Lv) F(Float, BasePrice) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpSpeedModel_Speed(F) \
  F(Int, Lv) F(Float, CarSpeed) F(Float, LvPice)
#define TABLETOOL_FIELDS_LevelUpToolsModel_ToolPrice(F) \
  F(Int, Lv) F(Float, BasePrice) F(Float, LvPice)

// clang-format on
