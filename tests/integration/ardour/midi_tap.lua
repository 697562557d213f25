ardour {
	["type"]    = "dsp",
	name        = "fwk MIDI tap",
	category    = "Utility",
	license     = "MIT",
	author      = "Fennelwick",
	description = [[Passes everything through and records the MIDI it sees]]
}

local capacity = 4096

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 }, }
end

function dsp_init (rate)
	self:shmem ():allocate (1 + capacity * 3)
	self:shmem ():clear ()
end

function dsp_configure (ins, outs)
	n_out = outs
end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	ARDOUR.DSP.process_map (bufs, n_out, in_map, out_map, n_samples, offset)
	local ib = in_map:get (ARDOUR.DataType ("midi"), 0)
	if ib == ARDOUR.ChanMapping.Invalid then return end
	local shm = self:shmem ()
	local store = shm:to_int (1):array ()
	local n = shm:atomic_get_int (0)
	for _, e in pairs (bufs:get_midi (ib):table ()) do
		if n < capacity then
			local b = e:buffer ():array ()
			for j = 1, 3 do
				store[n * 3 + j] = (j <= e:size ()) and b[j] or -1
			end
			n = n + 1
		end
	end
	shm:atomic_set_int (0, n)
end
