-- Headless Ardour session: puts a VST2 plug-in and the "fwk MIDI tap" on a
-- MIDI track, sets parameters, prints every parameter's value and all the MIDI
-- the tap saw, and saves the session (snapshot "fwk") for load_params.lua.
-- Usage: ardour7-lua save_params.lua <session dir> <plug-in name> <index>=<value>...
local dir, name = arg[1], arg[2]
local fwk = dofile(debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") .. "/session.lua")

fwk.start_engine()
local plug, tap = fwk.new_session(dir, name, true)
local shm = fwk.tap_memory(tap)
-- The plug-in's first block hands out its whole parameter set.
fwk.settle(shm, 0, 5000)
local before = shm:atomic_get_int(0)
for k = 3, #arg do
	local index, value = arg[k]:match("^(%d+)=(.+)$")
	if not ARDOUR.LuaAPI.set_processor_param(plug, tonumber(index), tonumber(value)) then
		fwk.fail("set_processor_param refused " .. arg[k])
	end
end
fwk.settle(shm, before, 3000)
fwk.print_values(plug)
fwk.print_events(shm, 0)
if Session:save_state("", false, false, false, false, false) ~= 0 then fwk.fail("cannot save the session") end
print("fwk-saved")
close_session()
print("fwk-done")
