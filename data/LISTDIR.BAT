echo
echo "  The files in $(pwd):"
echo
ls -l | sed 's/^/  /'
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
