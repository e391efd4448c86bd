# Turns and moves its node a little every frame: the per-node work of the moving workload,
# the same as the frame benchmark's Mover component.
extends Spatial

var speed = 90.0

func _process(delta):
	rotate_object_local(Vector3.UP, deg2rad(speed * delta))
	translate_object_local(Vector3(0, 0, 1) * delta)
