-- Shared by the headless session scripts: a session with one MIDI track that
-- holds a VST2 plug-in and the "fwk MIDI tap" after it, and the result lines.
-- Every result line starts with "fwk-" so the caller can ignore Ardour's own log.
-- Load it with: local fwk = dofile(<folder of the calling script> .. "/session.lua")
local fwk = {}

function fwk.fail(why)
	print("fwk-error " .. why)
	os.exit(3)
end

function fwk.start_engine()
	if not AudioEngine:set_backend("None (Dummy)", "", "") then fwk.fail("no dummy backend") end
end

-- Prints "fwk-plugin <unique id> instrument|effect" for the listed plug-in.
function fwk.print_listing(name)
	for p in ARDOUR.LuaAPI.list_plugins():iter() do
		if p.name == name and p.type == ARDOUR.PluginType.LXVST then
			print("fwk-plugin " .. p.unique_id .. " " .. (p:is_instrument() and "instrument" or "effect"))
			return
		end
	end
	fwk.fail("plug-in not listed")
end

-- A new session in `dir` named "fwk" with the track "fwk": the plug-in, then
-- the tap when `with_tap`. Returns the plug-in's processor and the tap's.
function fwk.new_session(dir, name, with_tap)
	if not create_session(dir, "fwk", 48000) then fwk.fail("cannot create a session") end
	fwk.print_listing(name)
	local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
		ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), false, ARDOUR.PluginInfo(), nil, nil, 1, "fwk",
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	if tracks:size() ~= 1 then fwk.fail("cannot create a MIDI track") end
	local track = tracks:front()
	-- The tap goes in first, so that it sees the plug-in's very first block.
	local tap = nil
	if with_tap then
		tap = ARDOUR.LuaAPI.new_luaproc(Session, "fwk MIDI tap")
		if tap:isnil() then fwk.fail("cannot make the MIDI tap") end
		if track:add_processor_by_index(tap, 0, nil, true) ~= 0 then fwk.fail("cannot add the MIDI tap") end
	end
	local plug = ARDOUR.LuaAPI.new_plugin(Session, name, ARDOUR.PluginType.LXVST, "")
	if plug:isnil() then fwk.fail("cannot instantiate the plug-in") end
	if track:add_processor_by_index(plug, 0, nil, true) ~= 0 then fwk.fail("cannot add the plug-in") end
	print("fwk-params " .. plug:to_insert():plugin(0):parameter_count())
	return plug, tap
end

-- The shared memory in which the tap counts and keeps what it saw.
function fwk.tap_memory(tap)
	return tap:to_insert():plugin(0):to_luaproc():shmem()
end

-- Waits until the tap has seen more than `before` events and then nothing
-- new for 200 ms, at most `limit_ms` in all. Returns the count.
function fwk.settle(shm, before, limit_ms)
	local waited, quiet, count = 0, 0, shm:atomic_get_int(0)
	while waited < limit_ms * 1000 and (count == before or quiet < 200000) do
		ARDOUR.LuaAPI.usleep(50000)
		waited = waited + 50000
		local now = shm:atomic_get_int(0)
		quiet = (now == count) and quiet + 50000 or 0
		count = now
	end
	return count
end

-- "fwk-event <byte> <byte> <byte>" for the tap's events from `from` on;
-- -1 stands for a byte the message does not have.
function fwk.print_events(shm, from)
	local count = shm:atomic_get_int(0)
	local store = shm:to_int(1):array()
	for k = from, count - 1 do
		print("fwk-event " .. store[k * 3 + 1] .. " " .. store[k * 3 + 2] .. " " .. store[k * 3 + 3])
	end
	return count
end

-- "fwk-value <index> <value>" for every parameter, as the plug-in reports it.
function fwk.print_values(plug)
	local insert = plug:to_insert()
	for i = 0, insert:plugin(0):parameter_count() - 1 do
		local value, _ = ARDOUR.LuaAPI.get_plugin_insert_param(insert, i, false)
		print(string.format("fwk-value %d %.9g", i, value))
	end
end

return fwk
