// The office's heading in the settings store: read line by line, missing
// lines empty, and only the lines that changed written back.

#include "MemorySettingsBackend.h"
#include "SettingsError.h"
#include "SettingsStore.h"
#include "StoredHeading.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace tarvel {
namespace {

using testing::MemorySettingsBackend;

using Values = std::map<std::string, std::string, std::less<>>;

// A store on values the test keeps an eye on.
class WatchedStore {
public:
    explicit WatchedStore(Values values = {}) : store(backendWith(std::move(values))) {}

    MemorySettingsBackend *backend = nullptr; // before the store, which sets it
    SettingsStore store;

private:
    std::unique_ptr<SettingsBackend> backendWith(Values values)
    {
        auto made = std::make_unique<MemorySettingsBackend>();
        made->values = std::move(values);
        backend = made.get();
        return made;
    }
};

TEST(StoredHeading, NamesOfItsOwnBesideTheRates)
{
    std::set<std::string> names;
    for (const RateSlot &slot : rateOrder)
        names.emplace(slot.storedName);
    names.emplace(leftValueName);
    names.emplace(topValueName);
    for (const std::string_view name : headingValueNames)
        EXPECT_TRUE(names.emplace(name).second) << name;
}

TEST(StoredHeading, ReadsEachLineVerbatimAndMissingOnesEmpty)
{
    WatchedStore w({{"Etude Nom", "  Étude Durand "}, {"Etude Adresse 3", "a\nb"}, {"Etude Identifiant", ""},
                    {"Taux TVA 1", "19.6"}});
    const DecompteHeading h = readStoredHeading(w.store);
    EXPECT_EQ(h.name, "  Étude Durand ");
    EXPECT_EQ(h.address[0], "");
    EXPECT_EQ(h.address[2], "a\nb");
    EXPECT_EQ(h.telephone, "");
    EXPECT_EQ(h.identifier, "");
    EXPECT_FALSE(h.empty());
    EXPECT_TRUE(readStoredHeading(WatchedStore().store).empty());
}

TEST(StoredHeading, WritesOnlyTheLinesThatChanged)
{
    WatchedStore w({{"Etude Nom", "Étude Durand"}, {"Etude Courriel", "a@b"}, {"Taux TVA 1", "19.6"}});
    DecompteHeading h = readStoredHeading(w.store);
    h.address[1] = "12, rue des Lilas";
    h.email = "";
    writeStoredHeading(w.store, h);
    const Values expected{
        {"Etude Nom", "Étude Durand"}, {"Etude Adresse 2", "12, rue des Lilas"}, {"Etude Courriel", ""},
        {"Taux TVA 1", "19.6"}};
    EXPECT_EQ(w.backend->values, expected); // no empty line written where there was none
    EXPECT_EQ(readStoredHeading(w.store).address[1], "12, rue des Lilas");
}

TEST(StoredHeading, ALineThatCannotBeReadFailsWithTheStoresError)
{
    WatchedStore w(Values{{"Etude Nom", "Étude Durand"}});
    w.backend->failures.emplace("Etude Courriel", wrongTypeError("Etude Courriel", "/c/Tarvel.conf"));
    EXPECT_THROW(readStoredHeading(w.store), SettingsError);
    DecompteHeading h;
    h.name = "Autre";
    EXPECT_THROW(writeStoredHeading(w.store, h), SettingsError);
    EXPECT_EQ(w.backend->values.at("Etude Nom"), "Autre"); // the lines before it are stored
}

} // namespace
} // namespace tarvel
