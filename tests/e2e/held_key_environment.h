// Another hotkey tool that holds a key on the desktop before the program
// starts, and the program started after it: the set-up of the tests of a
// hotkey the program cannot have.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "search_window/qt/program.h"
#include "tests/support/x11/key_grabber.h"

class HeldKeyEnvironment : public testing::Environment {
public:
    // `keysym` is an X keysym (XK_F7...), `name` the key as the messages say it.
    HeldKeyEnvironment(unsigned long keysym, const char* name) : keysym_(keysym), name_(name) {}

    void SetUp() override
    {
        holder_ = std::make_unique<KeyGrabber>(keysym_);
        ASSERT_TRUE(holder_->Holds()) << name_ << " is held by another client already";
        program_ = Program::Start();
        ASSERT_NE(program_, nullptr) << "the program could not reach the display";
    }
    void TearDown() override
    {
        program_.reset();
        holder_.reset();
    }

    KeyGrabber& Holder() { return *holder_; }
    Form1Window& Window() { return program_->Window(); }

private:
    unsigned long keysym_;
    const char* name_;
    std::unique_ptr<KeyGrabber> holder_;
    std::unique_ptr<Program> program_;
};
