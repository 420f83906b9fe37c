// The machine's settings from the environment, and the values the layer refuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform_run.h"

namespace {

const char* const kVariables[] = {
    "PCSIM_VIDEO", "PCSIM_KEYS",  "PCSIM_SCREENSHOT", "PCSIM_TRACE", "PCSIM_TEXTDUMP", "PCSIM_PRINTER",
    "PCSIM_PRINTER_STATUS", "PCSIM_ADAPTER", "PCSIM_MOUSE", "PCSIM_SEED", "PCSIM_IDLE_MS", "PCSIM_SCALE",
    "PCSIM_DATA",
};

// Every PCSIM_ variable unset for the test, then put back.
class PcsimEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* v = getenv(name)) saved_.emplace_back(name, v);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    static pcsim::Settings read(std::string* error) { return pcsim::settings_from_environment(error); }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(PcsimEnvironment, DefaultsWhenNothingIsSet) {
    std::string error = "untouched";
    const pcsim::Settings s = read(&error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.video, pcsim::Video::window);
    EXPECT_EQ(s.printer, "lpt1.txt");
    EXPECT_EQ(s.printer_status, "ready");
    EXPECT_EQ(s.adapter, "vga");
    EXPECT_FALSE(s.mouse.has_value());
    EXPECT_FALSE(s.seed.has_value());
    EXPECT_EQ(s.idle_ms, 60000u);
    EXPECT_EQ(s.scale, 0);
    EXPECT_EQ(s.keys, "");
}

TEST_F(PcsimEnvironment, GoodValuesAreTaken) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file("s.keys", "abc<Enter>");
    setenv("PCSIM_VIDEO", "headless", 1);
    setenv("PCSIM_KEYS", "s.keys", 1);
    setenv("PCSIM_PRINTER", "|lp", 1);
    setenv("PCSIM_PRINTER_STATUS", "paperout", 1);
    setenv("PCSIM_ADAPTER", "cga", 1);
    setenv("PCSIM_MOUSE", "1", 1);
    setenv("PCSIM_SEED", "4294967295", 1);
    setenv("PCSIM_IDLE_MS", "250", 1);
    setenv("PCSIM_SCALE", "3", 1);
    setenv("PCSIM_DATA", "/opt/data", 1);
    setenv("PCSIM_TRACE", "", 1);  // empty counts as unset
    std::string error;
    const pcsim::Settings s = read(&error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.video, pcsim::Video::headless);
    EXPECT_EQ(s.keys, "abc<Enter>");
    EXPECT_EQ(s.printer, "|lp");
    EXPECT_EQ(s.printer_status, "paperout");
    EXPECT_EQ(s.adapter, "cga");
    EXPECT_EQ(s.mouse, std::optional<bool>(true));
    EXPECT_EQ(s.seed, std::optional<uint32_t>(4294967295u));
    EXPECT_EQ(s.idle_ms, 250u);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.data_folder, "/opt/data");
    EXPECT_EQ(s.trace_path, "");
}

TEST_F(PcsimEnvironment, UnknownValuesAreRefusedWithTheVariablesName) {
    const std::pair<const char*, const char*> refused[] = {
        {"PCSIM_VIDEO", "tv"},           {"PCSIM_VIDEO", "Headless"},  {"PCSIM_KEYS", "/no/such/script.keys"},
        {"PCSIM_PRINTER_STATUS", "jam"}, {"PCSIM_ADAPTER", "svga"},    {"PCSIM_MOUSE", "yes"},
        {"PCSIM_SEED", "12x"},           {"PCSIM_SEED", "-1"},         {"PCSIM_SEED", "4294967296"},
        {"PCSIM_SEED", " 5"},            {"PCSIM_IDLE_MS", "1e3"},     {"PCSIM_IDLE_MS", "99999999999999999999"},
        {"PCSIM_SCALE", "17"},           {"PCSIM_SCALE", "+2"},
    };
    for (const auto& [name, value] : refused) {
        setenv(name, value, 1);
        std::string error;
        read(&error);
        EXPECT_NE(error.find(name == std::string("PCSIM_KEYS") ? "key script" : name), std::string::npos)
            << name << "=" << value << " gave: " << error;
        unsetenv(name);
    }
}

int g_started = 0;
int counting_entry(int, char**) {
    ++g_started;
    return 0;
}

TEST_F(PcsimEnvironment, StartProgramStopsAtOnceOnABadSetting) {
    setenv("PCSIM_VIDEO", "headless", 1);
    setenv("PCSIM_ADAPTER", "svga", 1);
    char name[] = "program";
    char* argv[] = {name, nullptr};
    g_started = 0;
    EXPECT_EQ(pcsim::start_program("program", counting_entry, 1, argv), 2);
    EXPECT_EQ(g_started, 0);
    unsetenv("PCSIM_ADAPTER");
    EXPECT_EQ(pcsim::start_program("program", counting_entry, 1, argv), 0);
    EXPECT_EQ(g_started, 1);
}

}  // namespace
