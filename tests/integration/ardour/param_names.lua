-- Headless Ardour session: puts a VST2 plug-in on a MIDI track and prints the
-- name Ardour shows for each of its parameters, twice: the descriptor's label
-- (what the plug-in said) and the name of the automation control made for it.
-- Usage: ardour7-lua param_names.lua <session dir> <plug-in name>
-- Result: "fwk-name <index>\t<label>\t<control name>" per parameter.
local dir, name = arg[1], arg[2]
local fwk = dofile(debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") .. "/session.lua")

fwk.start_engine()
local plug = fwk.new_session(dir, name, false)
local insert = plug:to_insert()
local plugin = insert:plugin(0)
for i = 0, plugin:parameter_count() - 1 do
	if not plugin:parameter_is_input(i) or not plugin:parameter_is_control(i) then
		print("fwk-not-a-control-input " .. i)
	end
	local _, refs = plugin:get_parameter_descriptor(i, ARDOUR.ParameterDescriptor())
	local param = Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, i)
	local control = insert:to_automatable():automation_control(param, false)
	print("fwk-name " .. i .. "\t" .. refs[2].label .. "\t" .. (control:isnil() and "(none)" or control:name()))
end
close_session()
print("fwk-done")
