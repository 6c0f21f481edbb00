echo
df -h | sed 's/^/  /'
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
