# Sources of the compound index (CDX) layer, added to kf_xbase.
set(KF_XBASE_CDX_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CdxFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxLeafScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxPager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxPageCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxTag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxTagCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxTagChanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxTagPending.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxSorter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdxTreeBuilder.cpp
)
