#pragma once
// The inter-process link to an online-ATC client's transponder.

void setFsuipcEnabled(int enabled);
int isFsuipcEnabled();
// Opens the link when its use is enabled; closeFsuipcLink closes it when open.
void openFsuipcLink();
void closeFsuipcLink();
bool isFsuipcLinkOpen();
// How often the link was opened in this module load.
int fsuipcLinkOpenings();
