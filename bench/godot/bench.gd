# The peer benchmark's main loop: FS_NODES copies of FS_SCENE ("mover" or "idle"), grouped ten
# to a parent as the frame benchmark groups its objects, stepped FS_FRAMES frames after a
# warm-up. Prints "peer_frame_us <scene> <nodes> <microseconds per frame>".
#   godot3-server --path bench/godot -s bench.gd
extends SceneTree

const WARM_UP = 120

var frames = 600
var scene_name = "mover"
var nodes = 1000
var seen = 0
var started = 0

func _init():
	# Run flat out: no frame pacing, no sleeping between frames.
	OS.low_processor_usage_mode = false
	Engine.target_fps = 0
	OS.vsync_enabled = false
	# A server cannot draw, so its loop sleeps this long every frame unless told not to.
	OS.low_processor_usage_mode_sleep_usec = 0
	var env_nodes = OS.get_environment("FS_NODES")
	if env_nodes != "":
		nodes = int(env_nodes)
	var env_scene = OS.get_environment("FS_SCENE")
	if env_scene != "":
		scene_name = env_scene
	var env_frames = OS.get_environment("FS_FRAMES")
	if env_frames != "":
		frames = int(env_frames)
	var packed = load("res://%s.tscn" % scene_name)
	var group = null
	for i in range(nodes):
		if i % 10 == 0:
			group = Spatial.new()
			root.add_child(group)
		var node = packed.instance()
		node.speed = float(i % 360) if scene_name == "mover" else 0.0
		group.add_child(node)

func _idle(_delta):
	seen += 1
	if seen == WARM_UP:
		started = OS.get_ticks_usec()
	elif seen == WARM_UP + frames:
		var spent = OS.get_ticks_usec() - started
		print("peer_frame_us %s %d %.3f" % [scene_name, nodes, float(spent) / frames])
		quit()
	return false
