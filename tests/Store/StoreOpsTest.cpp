/*
 * Exercises TStore's goods and movements operations against an in-memory file system and a fixed
 * clock, reading the results back through the goods table g and the movements table m. Each check
 * (CanAddGoods, CanAddOutgoing, CanReprice, CanDeleteMove and the others) is tried next to the
 * operation it guards. Amounts are held in hundredths, so 4.00 reads back as 400. A refused
 * operation must throw and leave the files' bytes as Files(fs) saw them before. The rounding test
 * at the end opens its own store for each case and walks scripted steps down to an empty stock.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace vk {
namespace {

using testing::At;
using testing::Cell;
using testing::ExpectConsistent;
using testing::Files;
using testing::FixedClock;
using testing::OpenStore;

// Members are built in declaration order: fs and clock exist before store takes them, and g and m
// are bound only after store is built.
class StoreOps : public ::testing::Test {
 protected:
  platform::MemoryFileSystem fs;
  FixedClock clock;
  TStore store{fs, clock.Clock()};
  TTableStore& g = store.Goods();
  TTableMoves& m = store.Moves();
  void SetUp() override {
    // The Russian texts are loaded before the store opens; TearDown switches back to English so no
    // other test sees them.
    LoadRussianTexts();
    OpenStore(store);
  }
  void TearDown() override { LoadEnglishTexts(); }
  // Positions the movements on the product's n-th movement (date order).
  void SelectMove(int n) {
    // The key pairs the current product's ID with the smallest day, so the search lands on the
    // product's earliest movement, from which n records are counted.
    m.FindKey(std::vector<Variant>{Variant::Integer(g.ID.Value()), Variant::Date(kMinDateDay)});
    m.SetRecNo(m.RecNo() + n);
  }
};

TEST_F(StoreOps, NewProductBooksItsFirstDelivery) {
  ASSERT_TRUE(store.CanAddGoods("2.50", "4.00", "3"));
  store.AddGoods("A1", "Гвозди", "2.50", "4.00", "3", "первая");
  // The first product gets ID 1; price 2.50 and weight 4.00 give 250 and 400 in hundredths, and
  // the sum is 4.00 × 2.50 = 10.00, held as 1000.
  EXPECT_EQ(g.ID.Value(), 1);
  EXPECT_EQ(g.Weight.Value(), 400u);
  EXPECT_EQ(g.PCount.Value(), 3);
  EXPECT_EQ(g.Cost.Value(), 250u);
  EXPECT_EQ(g.Sum.Value(), 1000u);
  EXPECT_EQ(g.LastDate.Value(), clock.now);
  EXPECT_EQ(g.Name.GetAsString(), "Гвозди");
  // The delivery is the product's only movement: flagged true as incoming, with the same weight
  // and sum and the note passed in.
  ASSERT_EQ(m.RecordCount(), 1);
  EXPECT_EQ(m.IDStore.Value(), 1);
  EXPECT_TRUE(m.Direction.Value());
  EXPECT_EQ(m.Weight.Value(), 400u);
  EXPECT_EQ(m.Sum.Value(), 1000u);
  EXPECT_EQ(m.Note.GetAsString(), "первая");
  ExpectConsistent(store, "after AddGoods");
}

TEST_F(StoreOps, OutgoingMayTakeTheWholeStockAndNotAHundredthMore) {
  store.AddGoods("A1", "x", "2.50", "4.00", "3", "");
  // 4.01 is one hundredth over the 4.00 in stock, and 4 packs is one over the 3, so both are
  // refused; the exact stock passes and leaves weight and sum at zero.
  EXPECT_FALSE(store.CanAddOutgoing("4.01", "0"));
  EXPECT_FALSE(store.CanAddOutgoing("1.00", "4"));
  ASSERT_TRUE(store.CanAddOutgoing("4.00", "3"));
  store.AddOutgoing("4.00", "3", "");
  EXPECT_EQ(g.Weight.Value(), 0u);
  EXPECT_EQ(g.Sum.Value(), 0u);
  ExpectConsistent(store, "after selling out");
}

TEST_F(StoreOps, AnOutgoingTakesNoMoreValueThanTheStockHolds) {
  // Two deliveries of 0.01 at 0.49 are worth 0.00 each after rounding; the
  // 0.02 in stock would be worth 0.01, more than the stock value: a sale of
  // it takes what there is.
  store.AddGoods("A", "x", "0.49", "0.01", "0", "");
  store.AddIncoming("0.01", "0", "");
  EXPECT_EQ(g.Weight.Value(), 2u);
  EXPECT_EQ(g.Sum.Value(), 0u);
  EXPECT_FALSE(store.CanAddOutgoing("0.03", "0"));
  ASSERT_TRUE(store.CanAddOutgoing("0.02", "0"));
  store.AddOutgoing("0.02", "0", "");
  EXPECT_EQ(g.Weight.Value(), 0u);
  EXPECT_EQ(g.Sum.Value(), 0u);
  ExpectConsistent(store, "after selling out");
}

TEST_F(StoreOps, RepricingRecomputesEveryMovementAndTheTotal) {
  store.AddGoods("A", "x", "3.00", "3.34", "0", "");  // 10.02
  store.EditGoods("A", "x", "2.99");                  // 3.34 x 2.99 = 9.9866 -> 9.99
  EXPECT_EQ(g.Sum.Value(), 999u);
  store.AddOutgoing("3.00", "0", "");  // 8.97
  // 9.99 - 8.97 leaves 1.02, held as 102, with 3.34 - 3.00 = 0.34 of weight.
  EXPECT_EQ(g.Sum.Value(), 102u);
  EXPECT_EQ(g.Weight.Value(), 34u);
  EXPECT_TRUE(store.CanAddOutgoing("0.34", "0"));  // 1.0166 -> 1.02: just fits
  ASSERT_TRUE(store.CanReprice("3.00"));
  store.EditGoods("A", "x", "3.00");
  EXPECT_EQ(g.Sum.Value(), 102u);  // 10.02 - 9.00
  ExpectConsistent(store, "after re-pricing");
}

TEST_F(StoreOps, ValidatorsRefuseBadTexts) {
  store.AddGoods("A", "x", "1.00", "1.00", "1", "");
  struct Case {
    const char* price;
    const char* weight;
    const char* count;
  } bad[] = {{"1.00", "1.00", "-1"}, {"1.00", "1.00", ""},         {"1.0", "1.00", "1"},         {"1.00", "", "1"},
             {"1.00", "1.00", "x"},  {"42949672.00", "1.00", "1"}, {"100000.00", "1000.00", "1"}};
  // Each case breaks one rule: a negative, empty or non-numeric count, a price with one decimal,
  // an empty weight, or an amount out of range; the last is worth 1000.00 × 100000.00 =
  // 100'000'000.00, past 42'949'672.95.
  for (const auto& c : bad)
    EXPECT_FALSE(store.CanAddGoods(c.price, c.weight, c.count)) << c.price << c.weight << c.count;
  EXPECT_FALSE(store.CanAddIncoming("1.00", "-1"));
  EXPECT_FALSE(store.CanAddOutgoing("1.00", "-1"));
  EXPECT_FALSE(store.CanAddIncoming("42949671.99", "0"));  // the value would pass 42'949'672.95
  EXPECT_FALSE(store.CanReprice("abc"));
  // With the 1 pack already in stock, 2147483646 more makes 2147483647, the largest 32-bit signed
  // count.
  EXPECT_TRUE(store.CanAddIncoming("1.00", "2147483646"));
  EXPECT_FALSE(store.CanAddIncoming("1.00", "2147483647"));  // packs would overflow
  // Codes, names and notes: only what comes back from the data code page,
  // and in UTF-8 only what fits the name's 40 bytes; past them a single-byte
  // code page cuts between letters.
  const char* const enamel = "Эмаль алкидная белая глянцевая по дереву";  // 40 letters
  const char* const longer = "Эмаль алкидная белая глянцевая по дереву и металлу";
  using Fit = TStore::TTextFit;
  // NotStorable marks a letter with no byte in the code page (Cyrillic or Ā in 1252, é in 1251).
  // TooLong marks UTF-8 bytes past the field's 40: the enamel text is 35 Cyrillic letters and 5
  // spaces, 75 bytes. "Герметик«Санитарный»" is 18 letters and two guillemets at 2 bytes each,
  // exactly 40.
  const std::tuple<uint32_t, const char*, Fit> texts[] = {
      {1252, "Молоко Ёж", Fit::NotStorable}, {1252, "Café crème", Fit::Stored},
      {1252, "Ā1", Fit::NotStorable},        {1251, "Café", Fit::NotStorable},
      {1251, "Ёлка ґанок №5", Fit::Stored},  {65001, "Молоко Café", Fit::Stored},
      {65001, enamel, Fit::TooLong},         {65001, "Герметик«Санитарный»", Fit::Stored},
      {1251, enamel, Fit::Stored},           {1251, longer, Fit::Stored}};
  for (const auto& [codePage, text, fit] : texts) {
    store.SetDataCodePage(codePage);
    EXPECT_EQ(store.FitText(text, g.Name), fit) << codePage << " " << text;
  }
}

TEST_F(StoreOps, ChangingTheNameLeavesMovementsAndThePriceRepricesThem) {
  store.AddGoods("A", "x", "2.00", "10.00", "0", "");
  store.AddOutgoing("3.00", "0", "");
  // The second part of Files(fs) is what the test keeps as the movements' bytes; a change of code
  // and name alone must leave them as they were.
  const auto movesBefore = Files(fs).second;
  store.EditGoods("B", "y", "2.00");
  EXPECT_EQ(Files(fs).second, movesBefore);
  EXPECT_EQ(g.Code.Value(), "B");
  store.EditGoods("B", "y", "1.50");
  EXPECT_EQ(g.Sum.Value(), 1050u);  // 15.00 in, 4.50 out
  // The first movement is the 10.00 delivery: 10.00 × 1.50 = 15.00, held as 1500, with a cost of
  // 150.
  SelectMove(0);
  EXPECT_EQ(m.Cost.Value(), 150u);
  EXPECT_EQ(m.Sum.Value(), 1500u);
  ExpectConsistent(store, "after re-pricing");
}

TEST_F(StoreOps, ARepriceWhoseTotalDoesNotFitWritesNothing) {
  // Each movement is worth 24'000'000.00 at the new price; together they
  // pass 42'949'672.95.
  store.AddGoods("A", "x", "1.00", "600.00", "0", "");
  store.AddIncoming("600.00", "0", "");
  const auto before = Files(fs);
  // The same price is refused by CanReprice and, as an exception, by EditGoods.
  EXPECT_FALSE(store.CanReprice("40000.00"));
  try {
    store.EditGoods("A", "x", "40000.00");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Bad sum value 000000011E1A3000");
  }
  // No byte reached the files, and the product's cost is still 1.00.
  EXPECT_EQ(Files(fs), before);
  EXPECT_EQ(g.Cost.Value(), 100u);
  ExpectConsistent(store, "after the refused re-price");
}

TEST_F(StoreOps, DeletingTheLatestMovementMovesTheLastDateBack) {
  // The movements fall on 1, 5 and 9 March; SelectMove(2) picks the 9 March one, so deleting it
  // leaves 5 March as the latest date.
  clock.now = At(2026, 3, 1, 9);
  store.AddGoods("A", "x", "1.00", "5.00", "0", "");
  clock.now = At(2026, 3, 5, 9);
  store.AddIncoming("1.00", "0", "");
  clock.now = At(2026, 3, 9, 9);
  store.AddIncoming("1.00", "0", "");
  SelectMove(2);
  bool incoming = false;
  ASSERT_TRUE(store.CanDeleteMove(incoming));
  EXPECT_TRUE(incoming);
  store.DeleteMove();
  EXPECT_EQ(g.LastDate.Value(), At(2026, 3, 5, 9));
  // The clock still reads 9 March. Deleting the 5 March movement, now the second, leaves a 9 March
  // movement as the latest, so LastDate must not move.
  store.AddIncoming("1.00", "0", "");  // 9 March again
  SelectMove(1);
  store.DeleteMove();
  EXPECT_EQ(g.LastDate.Value(), At(2026, 3, 9, 9));
  ExpectConsistent(store, "after deleting movements");
}

TEST_F(StoreOps, AnIncomingMovementPartlySoldIsRefusedForDeletion) {
  store.AddGoods("A", "x", "1.00", "5.00", "0", "");
  store.AddIncoming("3.00", "0", "");
  // 5.00 + 3.00 - 6.00 leaves 2.00; dropping the 3.00 delivery would take the stock to -1.00.
  store.AddOutgoing("6.00", "0", "");  // 2.00 left
  SelectMove(1);                       // the 3.00 delivery
  bool incoming = false;
  // CanDeleteMove still reports the movement's direction when it refuses.
  EXPECT_FALSE(store.CanDeleteMove(incoming));
  EXPECT_TRUE(incoming);
  const auto before = Files(fs);
  EXPECT_THROW(store.DeleteMove(), Exception);
  EXPECT_EQ(Files(fs), before);
}

TEST_F(StoreOps, CanDeleteMoveComparesTheValueToo) {
  // At 0.51 each sale of 0.01 takes 0.01 of value, twice what it is worth:
  // the first delivery's quantity is still in stock, its value is not.
  store.AddGoods("A", "x", "0.51", "0.04", "0", "");  // worth 0.02
  store.AddOutgoing("0.01", "0", "");
  store.AddOutgoing("0.01", "0", "");
  store.AddIncoming("0.02", "0", "");  // worth 0.01
  // 0.04 × 0.51 = 0.0204 gives 0.02 in, and each sale of 0.0051 takes 0.01, so the sum is 0.00
  // before the delivery adds 0.0102, rounded to 0.01. Deleting the first delivery would take 0.02
  // of value from 0.01.
  EXPECT_EQ(g.Weight.Value(), 4u);
  EXPECT_EQ(g.Sum.Value(), 1u);
  SelectMove(0);
  bool incoming = false;
  EXPECT_FALSE(store.CanDeleteMove(incoming));
  EXPECT_TRUE(incoming);
  const auto before = Files(fs);
  EXPECT_THROW(store.DeleteMove(), Exception);
  EXPECT_EQ(Files(fs), before);
  ExpectConsistent(store, "after the refused deletion");
}

TEST_F(StoreOps, WorkDateKeepsOnlyAnotherDay) {
  struct Case {
    TDateTime set, stored;
  } cases[] = {{clock.now, 0}, {At(2026, 12, 8, 23, 0), 0}, {0, 0}, {At(2026, 12, 7, 15, 0), At(2026, 12, 7)}};
  for (const auto& c : cases) {
    store.SetWorkDate(c.set);
    EXPECT_EQ(store.WorkDate(), c.stored);
  }
  // The movement's time pairs the kept day with 10:30, and its month is that day's.
  EXPECT_EQ(store.MoveDateTime(), At(2026, 12, 7, 10, 30));
  EXPECT_EQ(store.MoveMonth(), 12);
  store.AddGoods("A", "x", "1.00", "1.00", "0", "");
  store.SetWorkDate(At(2026, 11, 1));
  store.AddIncoming("1.00", "0", "");  // booked earlier: the last date stays
  EXPECT_EQ(g.LastDate.Value(), At(2026, 12, 7, 10, 30));
  ExpectConsistent(store, "after a back-dated delivery");
}

TEST_F(StoreOps, FindByCodeStandsOnTheFirstGreaterOrTheLast) {
  // In byte order "0012" < "12" < "123" < "5", so "5" matches nothing and lies past every code:
  // the search stands on the last, "123".
  for (const char* code : {"0012", "12", "123"}) store.AddGoods(code, "x", "1.00", "1.00", "0", "");
  EXPECT_TRUE(store.FindByCode("12"));
  EXPECT_EQ(g.Code.Value(), "12");
  EXPECT_FALSE(store.FindByCode("5"));
  EXPECT_EQ(g.Code.Value(), "123");
  // An empty text matches, and the search leaves the goods table on the code index.
  EXPECT_TRUE(store.FindByCode(""));
  EXPECT_EQ(g.IndexName(), "IndCode");
}

TEST_F(StoreOps, FindByNameMatchesPrefixesWithoutCase) {
  for (const char* name : {"Хлеб", "молоко", "Сыр"}) store.AddGoods("1", name, "1.00", "1.00", "0", "");
  // A Cyrillic prefix matches without regard to case. "масло" sorts before "молоко", the first
  // greater name, and the table stays there.
  EXPECT_TRUE(store.FindByName("МОЛ"));
  EXPECT_EQ(g.Name.GetAsString(), "молоко");
  EXPECT_FALSE(store.FindByName("масло"));
  EXPECT_EQ(g.Name.GetAsString(), "молоко");  // the first greater
  EXPECT_TRUE(store.FindByName("х"));
  EXPECT_EQ(g.Name.GetAsString(), "Хлеб");
}

TEST_F(StoreOps, CodesAreStoredInTheDataCodePageAndReadBackAsTyped) {
  store.AddGoods("Б12", "x", "1.00", "1.00", "0", "");
  store.AddGoods("а7", "y", "1.00", "1.00", "0", "");
  EXPECT_EQ(g.Code.Value(),
            "\xE0"
            "7");  // "а" in code page 1251
  EXPECT_EQ(g.Code.GetAsString(), "а7");
  EXPECT_EQ(g.CellText(0, 1), "Б12");
  EXPECT_TRUE(store.FindByCode("Б1"));
  EXPECT_EQ(g.Code.GetAsString(), "Б12");
  EXPECT_FALSE(store.FindByCode("А7"));  // the code index orders bytes: "А" sorts before "Б"
  EXPECT_EQ(g.Code.GetAsString(), "Б12");
  EXPECT_TRUE(store.FindByCode("а"));
  EXPECT_EQ(g.Code.GetAsString(), "а7");
}

TEST_F(StoreOps, TheOnlyMovementOfAProductIsNotDeleted) {
  store.AddGoods("A", "x", "1.00", "1.00", "0", "");
  SelectMove(0);
  const auto before = Files(fs);
  try {
    // Removing the product's single movement must throw with this message and write nothing.
    store.DeleteMove();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Bad move IDStore after delete move");
  }
  EXPECT_EQ(Files(fs), before);
}

TEST_F(StoreOps, AnEmptySearchTextMatchesEvenAnEmptyTable) {
  // With no rows, an empty text still reports a match, while any letter does not.
  EXPECT_TRUE(store.FindByName(""));
  EXPECT_TRUE(store.FindByCode(""));
  EXPECT_FALSE(store.FindByName("a"));
  EXPECT_FALSE(store.FindByCode("a"));
}

TEST_F(StoreOps, DeleteGoodsRemovesItsMovementsOnly) {
  store.AddGoods("A", "x", "1.00", "1.00", "0", "");
  store.AddGoods("B", "y", "1.00", "2.00", "0", "");
  // AddGoods leaves B as the current product, so the incoming is booked on B: A has one movement
  // and B two, and deleting A (row 0) leaves B's two.
  store.AddIncoming("1.00", "0", "");
  g.SetRecNo(0);
  store.DeleteGoods();
  EXPECT_EQ(g.RecordCount(), 1);
  EXPECT_EQ(m.RecordCount(), 2);
  ExpectConsistent(store, "after DeleteGoods");
}

TEST_F(StoreOps, TotalsAddUpEveryProduct) {
  std::string count, weight, sum, goods;
  store.GetTotals(count, weight, sum, goods);
  EXPECT_EQ(std::vector<std::string>({count, weight, sum, goods}),
            std::vector<std::string>({"0", "0.00", "0.00", "0"}));
  // Packs 3 + 2 = 5, weight 4.00 + 1000.00 = 1'004.00, sum 10.00 + 1000.00 × 1000.00 =
  // 1'000'010.00; the totals come back with thousand separators.
  store.AddGoods("A", "x", "2.50", "4.00", "3", "");
  store.AddGoods("B", "y", "1000.00", "1000.00", "2", "");
  g.SetRecNo(0);
  store.GetTotals(count, weight, sum, goods);
  EXPECT_EQ(std::vector<std::string>({count, weight, sum, goods}),
            std::vector<std::string>({"5", "1'004.00", "1'000'010.00", "2"}));
  // GetTotals walks every product yet puts the current record back.
  EXPECT_EQ(g.RecNo(), 0);
  // C is worth 42'000'000.00, taking the total past 42'949'672.95, the most a 32-bit count of
  // hundredths holds; GetTotals throws EIntOverflow and still restores the record.
  store.AddGoods("C", "z", "42000000.00", "1.00", "0", "");
  g.SetRecNo(1);
  EXPECT_THROW(store.GetTotals(count, weight, sum, goods), EIntOverflow);
  EXPECT_EQ(g.RecNo(), 1);
}

// Deliveries, sales and price changes of odd-priced products, each value
// rounded on its own. After every step the product's totals are the sums of
// its movements and no quantity means no value; at the end the stock sells
// down to exactly nothing.
TEST(StoreRounding, StockSellsDownToExactlyNothing) {
  enum Kind { In, Out, Price };
  struct Step {
    Kind kind;
    const char* text;  // the quantity, or the new price
    int times;
    int64_t sumAfter;  // the product's value after the step; -1 when not pinned
  };
  struct Case {
    const char* name;
    const char* price;
    const char* delivery;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // 1.50 x 12.35 = 18.525 -> 18.53, but only 18.52 is left for the second half.
      {"half the stock twice", "12.35", "3.00", {{Out, "1.50", 1, 1852}, {Out, "1.50", 1, 0}}},
      // Three deliveries of 0.035 -> 0.04 each; all 0.30 at once would be 0.11.
      {"deliveries rounded up, sold at once", "0.35", "0.10", {{In, "0.10", 2, 12}, {Out, "0.30", 1, 0}}},
      // 0.05 x 1.99 = 0.0995 -> 0.10; the value runs out before the quantity.
      {"many small sales rounded up", "1.99", "9.99", {{Out, "0.05", 198, 8}, {Out, "0.05", 1, 0}}},
      // 0.25 x 7.77 = 1.9425 -> 1.94; the last quarter takes the 1.99 left.
      {"many small sales rounded down", "7.77", "5.00", {{Out, "0.25", 19, 199}, {Out, "0.25", 1, 0}}},
      // At 3.33: 16.65 in, seven sales of 0.8325 -> 0.83 out.
      {"a re-price after small sales",
       "7.77",
       "5.00",
       {{Out, "0.25", 7, 2527}, {Price, "3.33", 1, 1084}, {Out, "0.25", 12, 88}}},
      // At 0.45 the ten deliveries are worth 0.50 and the sale 0.45.
      {"a re-price after selling out",
       "0.35",
       "0.10",
       {{In, "0.10", 9, 40}, {Out, "1.00", 1, 0}, {Price, "0.45", 1, 0}, {In, "2.00", 1, 90}}},
      // At 0.33: 0.33 in, two sales of 0.165 -> 0.17 out.
      {"a re-price that would go below nothing", "0.34", "1.00", {{Out, "0.50", 2, 0}, {Price, "0.33", 1, 0}}},
      // At 0.50: 0.025 -> 0.03 in, four sales of 0.005 -> 0.01 out.
      {"a re-price that would go below nothing with stock left",
       "1.00",
       "0.05",
       {{Out, "0.01", 4, 1}, {Price, "0.50", 1, 0}, {Price, "2.00", 1, 2}}},
  };
  // A refusal ends its case only; every case reports.
  auto run = [](const Case& c) {
    // Each case builds its own file system, clock and store, so no case sees another's data.
    platform::MemoryFileSystem fs;
    FixedClock clock;
    TStore store(fs, clock.Clock());
    OpenStore(store);
    TTableStore& g = store.Goods();
    // Every case starts with one pack, which the final sale below takes with count "1".
    ASSERT_TRUE(store.CanAddGoods(c.price, c.delivery, "1"));
    store.AddGoods("K-7", "Кабель", c.price, c.delivery, "1", "");
    auto check = [&](const std::string& where) {
      ExpectConsistent(store, where);
      // A product with no quantity left must also have no value.
      if (g.Weight.Value() == 0) {
        EXPECT_EQ(g.Sum.Value(), 0u) << where;
      }
    };
    check("after the first delivery");
    for (const Step& step : c.steps) {
      for (int i = 0; i < step.times; ++i) {
        const std::string where = std::string(step.text) + " #" + std::to_string(i + 1);
        // TDateTime counts days, so 1/1440 is one minute, and each step is booked a minute after
        // the one before.
        clock.now += 1.0 / 1440;
        switch (step.kind) {
          case In:
            ASSERT_TRUE(store.CanAddIncoming(step.text, "0")) << where;
            store.AddIncoming(step.text, "0", "");
            break;
          case Out:
            ASSERT_TRUE(store.CanAddOutgoing(step.text, "0")) << where;
            store.AddOutgoing(step.text, "0", "");
            break;
          case Price:
            ASSERT_TRUE(store.CanReprice(step.text)) << where;
            store.EditGoods("K-7", "Кабель", step.text);
            break;
        }
        check(where);
      }
      // sumAfter is compared once all of the step's repetitions are done.
      if (step.sumAfter >= 0) {
        EXPECT_EQ(g.Sum.Value(), step.sumAfter) << step.text;
      }
    }
    // Whatever weight the steps leave is sold in one go: a hundredth more is refused and the exact
    // weight is accepted, and both totals must then be zero.
    const uint32_t left = g.Weight.Value();
    if (left > 0) {
      EXPECT_FALSE(store.CanAddOutgoing(TMoneyField::MoneyToStr(left + 1), "0"));
      ASSERT_TRUE(store.CanAddOutgoing(TMoneyField::MoneyToStr(left), "0"));
      store.AddOutgoing(TMoneyField::MoneyToStr(left), "1", "");
    }
    EXPECT_EQ(g.Weight.Value(), 0u);
    EXPECT_EQ(g.Sum.Value(), 0u);
    check("sold out");
  };
  // Without a fixture, the Russian texts are switched on and off around the cases here.
  LoadRussianTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
  LoadEnglishTexts();
}

}  // namespace
}  // namespace vk
