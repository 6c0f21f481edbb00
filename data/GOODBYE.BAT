echo
echo '  Goodbye from ORB*LOFT. Type orbloft to come back.'
echo
