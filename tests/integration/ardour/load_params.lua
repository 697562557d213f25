-- Headless Ardour session: loads the session save_params.lua saved, then
-- prints every parameter's value and all the MIDI the tap saw since loading.
-- Usage: ardour7-lua load_params.lua <session dir>
local dir = arg[1]
local fwk = dofile(debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") .. "/session.lua")

fwk.start_engine()
if not load_session(dir, "fwk") then fwk.fail("cannot load the session") end
local route = Session:route_by_name("fwk")
if route:isnil() then fwk.fail("the track is gone") end
local plug, tap = route:nth_plugin(0), route:nth_plugin(1)
if plug:isnil() or tap:isnil() then fwk.fail("the plug-in or the tap is gone") end
print("fwk-params " .. plug:to_insert():plugin(0):parameter_count())
local shm = fwk.tap_memory(tap)
fwk.settle(shm, 0, 5000)
fwk.print_values(plug)
fwk.print_events(shm, 0)
close_session()
print("fwk-done")
