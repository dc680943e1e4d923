# RIRA, Basic Shapes, Rectangle, then a drag on the canvas draws a rectangle.
wait_window ' - Pyrelta 8\.0$'
click_at 91 35     # RIRA
click_at 1079 93   # Basic Shapes
shot basic-shapes
click_at 993 160   # Rectangle
xdotool mousemove --sync $((win_x + 520)) $((win_y + 320))
xdotool mousedown 1
for i in $(seq 10); do
  xdotool mousemove $((win_x + 520 + i * 30)) $((win_y + 320 + i * 20))
  sleep 0.05
done
xdotool mouseup 1
sleep 1
shot rectangle-drawn
