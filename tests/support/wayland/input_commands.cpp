/*
 * Reads line commands from standard input, hands each one to an InputDevices implementation, then
 * waits for a Wayland roundtrip before printing "ok". The reader of standard output therefore
 * knows the compositor has processed every request sent so far. UsKeymap compiles a US keymap once
 * and maps a key name to an XKB code by scanning for the key whose first symbol matches. Any
 * failure ends the process through FailInput with exit status 1.
 */
#include "input_commands.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

void FailInput(const char* what)
{
    std::fprintf(stderr, "input client: %s\n", what);
    std::exit(1);
}

void RunInputCommands(wl_display* display, InputDevices& devices)
{
    // The roundtrip blocks until the compositor has answered every request sent so far, so "ok"
    // means handled rather than merely sent.
    auto answer = [display] {
        if (wl_display_roundtrip(display) < 0) {
            FailInput("the compositor ended the connection");
        }
        std::cout << "ok" << std::endl;
    };
    answer();  // the devices exist
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            // A missing number leaves its coordinate at 0, so a bare "move" goes to (0, 0).
            std::uint32_t x = 0, y = 0;
            words >> x >> y;
            devices.MoveTo(x, y);
        } else if (command == "press" || command == "release") {
            devices.LeftButton(command == "press");
        } else if (command == "key") {
            // Names are collected before anything is sent, so "key Control_L c" presses Control_L
            // then c, and releases c then Control_L, as a shortcut is typed.
            std::vector<std::string> names;
            for (std::string name; words >> name;) {
                names.push_back(name);
            }
            for (const std::string& name : names) {
                devices.Key(name, true);
            }
            for (auto name = names.rbegin(); name != names.rend(); ++name) {
                devices.Key(*name, false);
            }
        } else {
            FailInput("unknown command");
        }
        answer();
    }
}

UsKeymap::UsKeymap()
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    keymap_ = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_ == nullptr) {
        FailInput("no US keymap");
    }
}

xkb_keycode_t UsKeymap::CodeOf(const std::string& name) const
{
    const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    // Scans every keycode in the keymap's range; the first key whose group 0, level 0 symbol
    // matches wins.
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= xkb_keymap_max_keycode(keymap_); ++code) {
        const xkb_keysym_t* symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &symbols);
        // An unknown name yields XKB_KEY_NoSymbol, which is never matched, so it falls through to
        // FailInput.
        if (wanted != XKB_KEY_NoSymbol && count > 0 && symbols[0] == wanted) {
            return code;
        }
    }
    FailInput("a key name that the US keymap lacks");
}
