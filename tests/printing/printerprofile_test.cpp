// Receipt printer profiles in the settings file: what is read, what is refused and why, and that a refused entry is
// neither used nor lost.
#include "base/settings/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::StringLiterals;
using ordered_json = nlohmann::ordered_json;
using vantorix::PrinterAddress;
using vantorix::PrinterProfile;

namespace {

struct AddressCase {
    const char* text;
    std::optional<PrinterAddress> expected;
};

class PrinterAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PrinterAddresses, ParseAsTheCommandLineWritesThem) {
    const AddressCase& c = GetParam();
    const auto parsed = vantorix::parsePrinterAddress(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.address, c.expected) << c.text;
    EXPECT_EQ(parsed.problem.isEmpty(), c.expected.has_value()) << parsed.problem.toStdString();
    if (c.expected) { // and write back to a text that reads the same
        EXPECT_EQ(vantorix::parsePrinterAddress(parsed.address->text()).address, c.expected);
    }
}

using Kind = PrinterAddress::Kind;
INSTANTIATE_TEST_SUITE_P(
    Table, PrinterAddresses,
    ::testing::Values(AddressCase{"tcp://192.168.1.50", PrinterAddress{Kind::Network, u"192.168.1.50"_s, 9100, {}}},
                      AddressCase{"tcp://printer.local:9101",
                                  PrinterAddress{Kind::Network, u"printer.local"_s, 9101, {}}},
                      AddressCase{"tcp://[fe80::1]:9100", PrinterAddress{Kind::Network, u"fe80::1"_s, 9100, {}}},
                      AddressCase{" /dev/usb/lp0 ", PrinterAddress{Kind::Device, {}, 9100, u"/dev/usb/lp0"_s}},
                      AddressCase{"cups:Receipts_80", PrinterAddress{Kind::Queue, {}, 9100, u"Receipts_80"_s}},
                      AddressCase{"tcp://host:0", std::nullopt}, AddressCase{"tcp://host:70000", std::nullopt},
                      AddressCase{"tcp://", std::nullopt}, AddressCase{"tcp://a b:9100", std::nullopt},
                      AddressCase{"cups:", std::nullopt}, AddressCase{"cups:a/b", std::nullopt},
                      AddressCase{"lp0", std::nullopt}, AddressCase{"/dev/usb/", std::nullopt},
                      AddressCase{"http://printer", std::nullopt}, AddressCase{"", std::nullopt}),
    [](const ::testing::TestParamInfo<AddressCase>& param) { return "case" + std::to_string(param.index); });

class PrinterProfilesFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"settings.config"_s);

    void write(const ordered_json& root) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(root.dump(2)));
    }
    ordered_json read() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? ordered_json::parse(file.readAll().toStdString()) : ordered_json();
    }
};

TEST_F(PrinterProfilesFile, EveryChoiceSurvivesSavingAndLoading) {
    PrinterProfile network;
    network.name = u"Касса у входа"_s;
    network.address = {Kind::Network, u"10.0.0.7"_s, 9101, {}};
    network.paperDots = vantorix::kPaper58Dots;
    network.mode = vantorix::RasterMode::Column;
    network.bandHeight = 4095;
    network.cut = vantorix::CutMode::None;
    network.feedBeforeCut = 0;
    network.drawer = vantorix::DrawerPin::Pin5;
    PrinterProfile device;
    device.name = u"USB"_s;
    device.address = {Kind::Device, {}, 9100, u"/dev/usb/lp0"_s};
    device.paperDots = 512; // neither 58 nor 80 mm: a dot count
    device.cut = vantorix::CutMode::Full;
    device.drawer = vantorix::DrawerPin::Pin2;
    PrinterProfile queue;
    queue.name = u"Очередь"_s;
    queue.address = {Kind::Queue, {}, 9100, u"receipts"_s};
    for (const PrinterProfile& profile : {network, device, queue})
        EXPECT_TRUE(vantorix::printerProfileProblem(profile).isEmpty()) << profile.name.toStdString();

    {
        TSettings settings(path);
        settings.setPrinterName(u"HP LaserJet"_s);
        settings.setPrinterProfiles({network, device, queue});
        settings.SaveSettings();
    }
    TSettings again(path);
    again.LoadSettings();
    EXPECT_EQ(again.PrinterProfiles(), (QList<PrinterProfile>{network, device, queue}));
    EXPECT_EQ(again.PrinterName(), u"HP LaserJet"_s) << "the system printer keeps its own key";
    EXPECT_TRUE(again.printerProfileProblems().isEmpty());
    EXPECT_EQ(again.printerProfile(u"USB"_s), device);
    EXPECT_FALSE(again.printerProfile(u"usb"_s));
    EXPECT_EQ(read()["PrinterProfiles"][0]["Paper"], "58mm");
    EXPECT_EQ(read()["PrinterProfiles"][1]["Paper"], 512);
}

TEST_F(PrinterProfilesFile, AFileWithoutProfilesGetsNoKeyAndDefaultsFillAShortEntry) {
    write({{"host", "127.0.0.1"}, {"PrinterProfiles", {{{"Name", "A"}, {"Address", "tcp://printer"}}}}});
    TSettings settings(path);
    settings.LoadSettings();
    ASSERT_EQ(settings.PrinterProfiles().size(), 1);
    PrinterProfile expected;
    expected.name = u"A"_s;
    expected.address = {Kind::Network, u"printer"_s, 9100, {}};
    EXPECT_EQ(settings.PrinterProfiles().front(), expected);

    TSettings fresh(dir.filePath(u"other.config"_s));
    fresh.SaveSettings();
    QFile file(dir.filePath(u"other.config"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("PrinterProfiles"));
}

struct BadEntry {
    const char* what;
    ordered_json entry;
    const char* reasonNames; // a word the reason must show, so the user finds the entry
};

class BadProfileEntries : public PrinterProfilesFile, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadProfileEntries, AreNamedLeftOutAndWrittenBackUnchanged) {
    const BadEntry& bad = GetParam();
    const ordered_json good = {{"Name", "Касса"}, {"Address", "/dev/usb/lp0"}, {"Paper", "80mm"}};
    write({{"host", "10.1.1.1"},
           {"port", 8081},
           {"PrinterName", "Office"},
           {"PrinterProfiles", {good, bad.entry}},
           {"Language", "kk"}});
    TSettings settings(path);
    settings.LoadSettings();

    ASSERT_EQ(settings.PrinterProfiles().size(), 1) << bad.what;
    EXPECT_EQ(settings.PrinterProfiles().front().name, u"Касса"_s);
    ASSERT_EQ(settings.printerProfileProblems().size(), 1) << bad.what;
    const QString reason = settings.printerProfileProblems().front();
    EXPECT_TRUE(reason.contains(u"№2"_s)) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromUtf8(bad.reasonNames))) << reason.toStdString();
    // Nothing else of the file is lost with it.
    EXPECT_EQ(settings.Host(), u"10.1.1.1"_s);
    EXPECT_EQ(settings.Port(), 8081);
    EXPECT_EQ(settings.PrinterName(), u"Office"_s);
    EXPECT_EQ(settings.Language(), u"kk"_s);

    settings.SaveSettings();
    const ordered_json saved = read()["PrinterProfiles"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1], bad.entry) << "the entry the user has to mend is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadProfileEntries,
    ::testing::Values(
        BadEntry{"not an object", "tcp://printer", "объект"},
        BadEntry{"no name", {{"Address", "tcp://printer"}}, "Name"},
        BadEntry{"blank name", {{"Name", "  "}, {"Address", "tcp://printer"}}, "Name"},
        BadEntry{"taken name", {{"Name", "Касса"}, {"Address", "tcp://printer"}}, "Касса"},
        BadEntry{"no address", {{"Name", "B"}}, "Address"},
        BadEntry{"unknown address", {{"Name", "B"}, {"Address", "bluetooth://printer"}}, "bluetooth://printer"},
        BadEntry{"bad port", {{"Name", "B"}, {"Address", "tcp://printer:99999"}}, "tcp://printer:99999"},
        BadEntry{"unknown paper", {{"Name", "B"}, {"Address", "tcp://p"}, {"Paper", "110mm"}}, "110mm"},
        BadEntry{"too few dots", {{"Name", "B"}, {"Address", "tcp://p"}, {"Paper", 10}}, "Paper"},
        BadEntry{"unknown mode", {{"Name", "B"}, {"Address", "tcp://p"}, {"Mode", "text"}}, "text"},
        BadEntry{
            "band over the command's limit", {{"Name", "B"}, {"Address", "tcp://p"}, {"BandHeight", 4096}}, "4095"},
        BadEntry{"band of zero rows", {{"Name", "B"}, {"Address", "tcp://p"}, {"BandHeight", 0}}, "BandHeight"},
        BadEntry{"unknown cut", {{"Name", "B"}, {"Address", "tcp://p"}, {"Cut", "half"}}, "half"},
        BadEntry{"negative feed", {{"Name", "B"}, {"Address", "tcp://p"}, {"FeedBeforeCut", -5}}, "FeedBeforeCut"},
        BadEntry{"feed as text", {{"Name", "B"}, {"Address", "tcp://p"}, {"FeedBeforeCut", "96"}}, "96"},
        BadEntry{"unknown drawer pin", {{"Name", "B"}, {"Address", "tcp://p"}, {"CashDrawer", "pin3"}}, "pin3"}),
    [](const ::testing::TestParamInfo<BadEntry>& param) {
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '\'', '_');
        return name;
    });

TEST_F(PrinterProfilesFile, AProfileListThatIsNoListIsNamedAndKept) {
    write({{"host", "10.1.1.1"}, {"PrinterProfiles", {{"Name", "A"}}}});
    TSettings settings(path);
    settings.LoadSettings();
    EXPECT_TRUE(settings.PrinterProfiles().isEmpty());
    ASSERT_EQ(settings.printerProfileProblems().size(), 1);
    EXPECT_TRUE(settings.printerProfileProblems().front().contains(u"PrinterProfiles"_s));
    EXPECT_EQ(settings.Host(), u"10.1.1.1"_s);
    settings.SaveSettings();
    EXPECT_EQ(read()["PrinterProfiles"], (ordered_json{{"Name", "A"}}));
}

TEST_F(PrinterProfilesFile, KeysOfANewerVersionStayInTheProfile) {
    write({{"PrinterProfiles", {{{"Name", "A"}, {"Address", "tcp://p"}, {"Codepage", 17}}}}});
    TSettings settings(path);
    settings.LoadSettings();
    ASSERT_EQ(settings.PrinterProfiles().size(), 1);
    EXPECT_TRUE(settings.printerProfileProblems().isEmpty());
    settings.SaveSettings();
    EXPECT_EQ(read()["PrinterProfiles"][0]["Codepage"], 17);
}

} // namespace
