# The pacing plot of `tycoon sim`: income per minute and the level-up over game time, a line
# per seed, from the simulator's timeline.csv.
#   gnuplot -e "timeline='OUT/timeline.csv'; out='OUT/pacing.png'; seeds='1 2 3'" plot_pacing.gp
if (!exists("timeline")) timeline = 'timeline.csv'
if (!exists("out")) out = 'pacing.png'
if (!exists("seeds")) seeds = '1'

set terminal pngcairo size 1400,1000 font "DejaVu Sans,11"
set output out
set datafile separator ","
set key outside right top title "seed"
set grid
set multiplot layout 2,1 title "Pacing (".timeline.")"

# Each seed's rows; the others' are left out (NaN breaks the line instead of joining seeds).
pick(s, v) = (column(1) == s ? v : NaN)

set title "Income per minute (coins, log scale)"
set xlabel "game hours"
set ylabel "coins per minute"
set logscale y
plot for [s in seeds] timeline using ($3/3600):(pick(s+0, $5 > 0 ? $5 : NaN)) \
     every ::1 with lines lw 1.5 title s

unset logscale y
set title "Level-up (level plus the bar's progress; 30 is the top)"
set ylabel "level-up"
set yrange [1:31]
plot for [s in seeds] timeline using ($3/3600):(pick(s+0, $6 >= 30 ? 30 : $6 + $7)) every ::1 with lines \
     lw 1.5 title s
unset multiplot
