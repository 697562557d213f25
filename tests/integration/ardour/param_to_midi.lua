-- Headless Ardour session: puts a VST2 plug-in and the "fwk MIDI tap" on a
-- MIDI track, sets one parameter and prints the MIDI the tap saw after it.
-- Usage: ardour7-lua param_to_midi.lua <session dir> <plug-in name> <param> <value>
local dir, name, param, value = arg[1], arg[2], tonumber(arg[3]), tonumber(arg[4])
local fwk = dofile(debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") .. "/session.lua")

fwk.start_engine()
local plug, tap = fwk.new_session(dir, name, true)
local shm = fwk.tap_memory(tap)

-- Let the engine settle, then count only what the change produces.
ARDOUR.LuaAPI.usleep(200000)
local before = shm:atomic_get_int(0)
if not ARDOUR.LuaAPI.set_processor_param(plug, param, value) then fwk.fail("set_processor_param refused") end
local count = fwk.settle(shm, before, 3000)
print("fwk-tap " .. (count - before))
fwk.print_events(shm, before)
close_session()
print("fwk-done")
