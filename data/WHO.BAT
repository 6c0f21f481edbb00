echo
echo "  You are $(id -un)."
who | sed 's/^/  /'
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
