# What the end-to-end checks type into the program, shared by the Linux and the Wine checks.
# Source it (e2e_lib.sh does); it only defines functions.

# Into the Calculator's address field that has just been clicked: 192.168.1.0, then 26 in
# "Split into /" (192.168.1.0/24 split into four /26). "Split into /" appears with the first
# valid address; the 26 waits until it has the keyboard.
type_quarters() {
    xdotool type --delay 40 "192.168.1.0"
    tab_to_field 3
    xdotool type --delay 40 "26"
}
