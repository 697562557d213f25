-- Headless Ardour session: puts a VST2 plug-in and the "fwk MIDI tap" on a
-- MIDI track, sets one parameter and prints the MIDI the tap saw after it.
-- Usage: ardour7-lua param_to_midi.lua <session dir> <plug-in name> <param> <value>
-- Every result line starts with "fwk-" so the caller can ignore Ardour's own log.
local dir, name, param, value = arg[1], arg[2], tonumber(arg[3]), tonumber(arg[4])

local function fail(why)
	print("fwk-error " .. why)
	os.exit(3)
end

if not AudioEngine:set_backend("None (Dummy)", "", "") then fail("no dummy backend") end
if not create_session(dir, "fwk", 48000) then fail("cannot create a session") end

local found = false
for p in ARDOUR.LuaAPI.list_plugins():iter() do
	if p.name == name and p.type == ARDOUR.PluginType.LXVST then
		print("fwk-plugin " .. p.unique_id .. " " .. (p:is_instrument() and "instrument" or "effect"))
		found = true
	end
end
if not found then fail("plug-in not listed") end

local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
	ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), false, ARDOUR.PluginInfo(), nil, nil, 1, "fwk",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
if tracks:size() ~= 1 then fail("cannot create a MIDI track") end
local track = tracks:front()

local plug = ARDOUR.LuaAPI.new_plugin(Session, name, ARDOUR.PluginType.LXVST, "")
if plug:isnil() then fail("cannot instantiate the plug-in") end
if track:add_processor_by_index(plug, 0, nil, true) ~= 0 then fail("cannot add the plug-in") end
print("fwk-params " .. plug:to_insert():plugin(0):parameter_count())

local tap = ARDOUR.LuaAPI.new_luaproc(Session, "fwk MIDI tap")
if tap:isnil() then fail("cannot make the MIDI tap") end
if track:add_processor_by_index(tap, 1, nil, true) ~= 0 then fail("cannot add the MIDI tap") end
local shm = tap:to_insert():plugin(0):to_luaproc():shmem()

-- Let the engine settle, then count only what the change produces.
ARDOUR.LuaAPI.usleep(200000)
local before = shm:atomic_get_int(0)
if not ARDOUR.LuaAPI.set_processor_param(plug, param, value) then fail("set_processor_param refused") end
local waited = 0
while shm:atomic_get_int(0) == before and waited < 3000000 do
	ARDOUR.LuaAPI.usleep(50000)
	waited = waited + 50000
end
-- A change may send several messages; give the rest of them a few blocks.
ARDOUR.LuaAPI.usleep(100000)
local count = shm:atomic_get_int(0)
print("fwk-tap " .. (count - before))
local store = shm:to_int(1):array()
for k = before, count - 1 do
	print("fwk-event " .. store[k * 3 + 1] .. " " .. store[k * 3 + 2] .. " " .. store[k * 3 + 3])
end
close_session()
print("fwk-done")
