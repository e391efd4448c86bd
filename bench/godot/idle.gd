# A script with an empty per-frame callback: the idle workload.
extends Spatial

var speed = 0.0

func _process(_delta):
	pass
