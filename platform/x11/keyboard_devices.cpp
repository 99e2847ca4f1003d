#include "platform/x11/keyboard_devices.h"

#include <X11/Xlib.h>
#include <X11/extensions/XI.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>

#include "platform/x11/x11_error_trap.h"

namespace {

// The server marks the devices that XTest drives with this property.
bool IsXTestDevice(Display* display, int deviceId, Atom xtestProperty)
{
    int count = 0;
    Atom* properties = XIListProperties(display, deviceId, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || properties[i] == xtestProperty;
    }
    XFree(properties);
    return found;
}

void AddKeysHeld(Display* display, XID deviceId, std::array<bool, 256>& held)
{
    XDevice* device = XOpenDevice(display, deviceId);
    if (device == nullptr) {
        return;
    }
    XDeviceState* state = XQueryDeviceState(display, device);
    if (state != nullptr) {
        const XInputClass* item = state->data;
        for (int i = 0; i < state->num_classes; ++i) {
            if (item->c_class == KeyClass) {
                const auto* keys = reinterpret_cast<const XKeyState*>(item);
                for (int keycode = 0; keycode < 256 && keycode / 8 < 32; ++keycode) {
                    if ((keys->keys[keycode / 8] & (1 << (keycode % 8))) != 0) {
                        held[static_cast<std::size_t>(keycode)] = true;
                    }
                }
            }
            item = reinterpret_cast<const XInputClass*>(reinterpret_cast<const char*>(item) + item->length);
        }
        XFreeDeviceState(state);
    }
    XCloseDevice(display, device);
}

} // namespace

std::array<bool, 256> KeycodesHeldOnKeyboards(Display* display)
{
    std::array<bool, 256> held{};
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        return held;
    }
    // A keyboard unplugged between the listing and the query fails its
    // requests; the others still count.
    X11ErrorTrap trap(display);
    const Atom xtestProperty = XInternAtom(display, "XTEST Device", False);
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use == XISlaveKeyboard && devices[i].enabled &&
            !IsXTestDevice(display, devices[i].deviceid, xtestProperty)) {
            AddKeysHeld(display, static_cast<XID>(devices[i].deviceid), held);
        }
    }
    XIFreeDeviceInfo(devices);
    trap.SyncAndCheckFailed();
    return held;
}
